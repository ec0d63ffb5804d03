#include "files/atomic_file.h"

#include "files/temporaries.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <mutex>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <time.h>
#include <unistd.h>
#include <utility>
#include <vector>

// Named temporaries that a signal must remove, in a fixed table the handler
// can read without locks or allocation. A slot is armed only once its name
// is complete, and before the file exists, so no moment leaves one unlisted.
namespace {

constexpr int slot_count = 64;
enum : int { slot_free, slot_claimed, slot_armed };

std::atomic<int> slot_state[slot_count];
int slot_folder[slot_count];
char slot_name[slot_count][NAME_MAX + 1];

int claim_slot()
{
    for (int k = 0; k < slot_count; ++k) {
        int expected = slot_free;
        if (slot_state[k].compare_exchange_strong(expected, slot_claimed))
            return k;
    }
    return -1;
}

void arm_slot(int k, int folder, const char *name)
{
    slot_folder[k] = folder;
    snprintf(slot_name[k], sizeof slot_name[k], "%s", name);
    slot_state[k].store(slot_armed, std::memory_order_release);
}

void disarm_slot(int k)
{
    slot_state[k].store(slot_claimed, std::memory_order_release);
}

void release_slot(int &k)
{
    if (k >= 0)
        slot_state[k].store(slot_free, std::memory_order_release);
    k = -1;
}

// Other threads keep running while the handler runs, so a temporary could
// appear just after the handler looked. A temporary is made only inside
// `make_listed`, counted in `making`; the handler first sets `dying`, which
// stops new ones, then waits for those under way. Sequentially consistent:
// either the maker sees `dying`, or the handler sees it counted.
std::atomic<bool> dying{false};
std::atomic<int> making{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the signal handler needs lock-free atomics");

// Arms `slot` with `name` and runs `make(name)`, with the catchable signals
// held off on this thread so the handler never waits on its own thread.
// Once the process is dying it makes nothing and waits for the end.
template <typename Make>
bool make_listed(int slot, int folder, const char *name, Make make)
{
    sigset_t held, old;
    sigemptyset(&held);
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&held, signal_number);
    pthread_sigmask(SIG_BLOCK, &held, &old);
    ++making;
    if (dying) {
        --making;
        for (;;)
            pause();
    }
    arm_slot(slot, folder, name);
    const bool made = make(name);
    const int failure = errno;
    if (!made)
        disarm_slot(slot);
    --making;
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = failure;
    return made;
}

// Only async-signal-safe calls: unlinkat, then die by the same signal (the
// handler was reset to the default on entry; the raised signal stays blocked
// until the handler returns).
void remove_temporaries(int signal_number)
{
    const int saved_errno = errno;
    dying = true;
    while (making != 0) {
        const timespec pause_briefly{0, 100000};
        nanosleep(&pause_briefly, nullptr);
    }
    for (int k = 0; k < slot_count; ++k)
        if (slot_state[k].load(std::memory_order_acquire) == slot_armed)
            unlinkat(slot_folder[k], slot_name[k], 0);
    errno = saved_errno;
    raise(signal_number);
}

// A signal the caller ignores (nohup) or handles itself is left alone.
void install_handlers()
{
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        if (sigaction(signal_number, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) ||
            old.sa_handler != SIG_DFL)
            continue;
        struct sigaction action {};
        action.sa_handler = remove_temporaries;
        action.sa_flags = SA_RESETHAND;
        sigfillset(&action.sa_mask);
        sigaction(signal_number, &action, nullptr);
    }
}

// Test-only knobs, read from the environment, so the tests can reach the
// paths and moments they check:
//   TREE_GALLERY_TEST_NAMED_TEMPORARY=1  never use O_TMPFILE, as on a
//                                        filesystem that refuses it
//   TREE_GALLERY_TEST_STOP_AT_FILE=N     stop the process (SIGSTOP) right
//                                        after the N-th file is opened
bool force_named_temporary()
{
    const char *value = getenv("TREE_GALLERY_TEST_NAMED_TEMPORARY");
    return value && strcmp(value, "1") == 0;
}

void stop_if_asked()
{
    static const long stop_at = [] {
        const char *value = getenv("TREE_GALLERY_TEST_STOP_AT_FILE");
        return value ? atol(value) : 0L;
    }();
    static std::atomic<long> opened{0};
    if (++opened == stop_at)
        raise(SIGSTOP);
}

// An unnamed file is given its name through its /proc/self/fd link.
bool proc_fd_links_work()
{
    static const bool work = access("/proc/self/fd", X_OK) == 0;
    return work;
}

void split_path(const std::string &path, std::string &folder, std::string &name)
{
    const size_t slash = path.rfind('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// Runs `make` on fresh temporary names, the slot armed with each before it
// is tried, until one is free. 0 or an errno.
template <typename Make>
int on_fresh_name(int folder, int slot, std::string &temporary, Make make)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = temporary_name();
        if (make_listed(slot, folder, temporary.c_str(), make))
            return 0;
        const int failure = errno;
        if (failure != EEXIST)
            return failure;
    }
    return EEXIST;
}

void close_quietly(int &fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

bool on_proc(const std::string &folder)
{
    struct statfs about;
    return statfs(folder.c_str(), &about) == 0 && about.f_type == PROC_SUPER_MAGIC;
}

// The first name on the way from `path` through its symlinks that lies in
// /proc, or "" when none does: there a name such as /dev/stdout or /dev/fd/3
// stands for an open descriptor, not a place where a file can be made and
// renamed.
std::string entry_into_proc(std::string path)
{
    for (int hop = 0; hop < 40; ++hop) {
        std::string folder, name;
        split_path(path, folder, name);
        if (on_proc(folder))
            return path;
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
        if (length <= 0)
            return "";
        target[length] = '\0';
        path = target[0] == '/' ? std::string(target) : folder + "/" + target;
    }
    return "";
}

// The descriptor of this process that a name in /proc stands for
// (/proc/self/fd/1, /dev/fd/3), or -1.
int own_descriptor(const std::string &entry)
{
    std::string folder, name;
    split_path(entry, folder, name);
    if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    char real[PATH_MAX];
    if (!realpath(folder.c_str(), real) || std::string(real) != "/proc/" + std::to_string(getpid()) + "/fd")
        return -1;
    return atoi(name.c_str());
}

// What `path` names, to be written straight into: a pipe's reader gets the
// bytes, a device stays a device. A descriptor of this process is used as it
// is, as `-` uses stdout (its offset, its O_APPEND; a socket works too),
// anything else opened as a shell's `>` would.
bool open_direct(const std::string &path, int own, file_content content, new_file &file, std::string &reason)
{
    file.direct = true;
    // O_NOCTTY: a terminal named here must not become the controlling one.
    file.fd = own >= 0 ? fcntl(own, F_DUPFD_CLOEXEC, 0) : open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    struct stat opened;
    if (file.fd < 0 || fstat(file.fd, &opened) != 0)
        reason = strerror(errno);
    else if (S_ISBLK(opened.st_mode))
        reason = "it is a block device";   // a picture over a disk is never meant
    else if (content == file_content::binary && isatty(file.fd))
        reason = "it is a terminal";
    else if (own < 0 && S_ISREG(opened.st_mode) && ftruncate(file.fd, 0) != 0)
        reason = strerror(errno);
    else {
        stop_if_asked();
        return true;
    }
    close_quietly(file.fd);
    return false;
}

} // namespace

bool open_new_file(const std::string &path, new_file &file, std::string &reason, file_content content)
{
    static std::once_flag handlers_installed;
    std::call_once(handlers_installed, install_handlers);

    file = new_file{};
    file.path = path;
    std::string folder, name;
    split_path(path, folder, name);
    if (name.empty()) {
        reason = strerror(EISDIR);
        return false;
    }
    // Followed through symlinks: a link to a device is written into, a link
    // to a regular file replaced.
    struct stat named;
    const bool exists = stat(path.c_str(), &named) == 0;
    const std::string entry = entry_into_proc(path);
    if ((exists && !S_ISREG(named.st_mode) && !S_ISDIR(named.st_mode)) || !entry.empty())
        return open_direct(path, entry.empty() ? -1 : own_descriptor(entry), content, file, reason);
    file.folder_fd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (file.folder_fd < 0) {
        reason = strerror(errno);
        return false;
    }
    remove_left_temporaries_once(file.folder_fd);
    if (!force_named_temporary() && proc_fd_links_work()) {
        // 0666 less the umask, as a plain create would give.
        file.fd = openat(file.folder_fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (file.fd >= 0) {
            // Locked before it is ever linked under a temporary name.
            flock(file.fd, LOCK_EX);
            stop_if_asked();
            return true;
        }
        // Refused (an older kernel or a filesystem without it): name it instead.
    }
    file.slot = claim_slot();
    if (file.slot < 0) {
        reason = "too many files open at once";
        discard_new_file(file);
        return false;
    }
    std::string temporary;
    const int failure = on_fresh_name(file.folder_fd, file.slot, temporary, [&](const char *candidate) {
        const int folder_lock = openat(file.folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder_lock >= 0)
            lock_folder(folder_lock, LOCK_SH);
        file.fd = openat(file.folder_fd, candidate, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        const int made = errno;
        const bool locked = file.fd >= 0 && flock(file.fd, LOCK_EX) == 0;
        if (folder_lock >= 0)
            close(folder_lock);
        if (file.fd < 0) {
            errno = made;
            return false;
        }
        // Had the folder's lock not been had, another run may have taken it
        // for a stray and removed it while it was unlocked: then try another
        // name.
        struct stat opened, named;
        if (locked && fstat(file.fd, &opened) == 0 &&
            (fstatat(file.folder_fd, candidate, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
             named.st_ino != opened.st_ino || named.st_dev != opened.st_dev)) {
            close_quietly(file.fd);
            errno = EEXIST;
            return false;
        }
        if (const int unmarked = mark_temporary(file.fd, candidate))
            tell_unmarked_once(folder, unmarked);
        return true;
    });
    if (failure != 0) {
        reason = strerror(failure);
        discard_new_file(file);
        return false;
    }
    file.temporary = temporary;
    stop_if_asked();
    return true;
}

// 0 or an errno. A link cannot replace a name, so an unnamed file meeting an
// existing one is linked under a fresh temporary name and renamed over it.
static int name_unnamed_file(new_file &file, const std::string &name)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", file.fd);
    if (linkat(AT_FDCWD, link, file.folder_fd, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != EEXIST)
        return errno;
    file.slot = claim_slot();
    if (file.slot < 0)
        return EMFILE;
    std::string temporary;
    int failure = on_fresh_name(file.folder_fd, file.slot, temporary, [&](const char *candidate) {
        // Marked before it has a name, so a kill after the link leaves a
        // temporary the next run knows for its own.
        if (const int unmarked = mark_temporary(file.fd, candidate)) {
            std::string folder, ignored;
            split_path(file.path, folder, ignored);
            tell_unmarked_once(folder, unmarked);
        }
        return linkat(AT_FDCWD, link, file.folder_fd, candidate, AT_SYMLINK_FOLLOW) == 0;
    });
    if (failure == 0 && renameat(file.folder_fd, temporary.c_str(), file.folder_fd, name.c_str()) != 0) {
        failure = errno;
        unlinkat(file.folder_fd, temporary.c_str(), 0);
    }
    if (failure == 0)
        unmark_temporary(file.fd);
    disarm_slot(file.slot);
    release_slot(file.slot);
    return failure;
}

bool finish_new_file(new_file &file, std::string &reason)
{
    if (file.direct) {
        // A pipe or a device took the bytes as they came; only closing can fail now.
        const int failure = close(file.fd) == 0 ? 0 : errno;
        file.fd = -1;
        if (failure != 0)
            reason = strerror(failure);
        return failure == 0;
    }
    std::string folder, name;
    split_path(file.path, folder, name);
    // Data on disk before the name, so a crash cannot leave a short file under it.
    int failure = fsync(file.fd) == 0 ? 0 : errno;
    if (failure == 0 && file.temporary.empty())
        failure = name_unnamed_file(file, name);
    if (!file.temporary.empty()) {
        // The lock lives as long as a descriptor of it: kept until renamed.
        int lock = fcntl(file.fd, F_DUPFD_CLOEXEC, 0);
        if (close(file.fd) != 0 && failure == 0)
            failure = errno;
        file.fd = -1;
        if (failure == 0 &&
            renameat(file.folder_fd, file.temporary.c_str(), file.folder_fd, name.c_str()) != 0)
            failure = errno;
        if (failure == 0 && lock >= 0)
            unmark_temporary(lock);
        close_quietly(lock);
        if (failure == 0)
            file.temporary.clear();
    }
    if (failure != 0) {
        reason = strerror(failure);
        discard_new_file(file);
        return false;
    }
    // The new name itself on disk too; nothing to undo if this fails.
    const int folder_data = openat(file.folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_data >= 0) {
        fsync(folder_data);
        close(folder_data);
    }
    discard_new_file(file);
    return true;
}

void discard_new_file(new_file &file)
{
    close_quietly(file.fd);
    if (!file.temporary.empty()) {
        unlinkat(file.folder_fd, file.temporary.c_str(), 0);
        file.temporary.clear();
    }
    if (file.slot >= 0)
        disarm_slot(file.slot);
    release_slot(file.slot);
    close_quietly(file.folder_fd);
}

int write_all(int fd, const void *data, size_t length)
{
    const char *next = static_cast<const char *>(data);
    while (length > 0) {
        const ssize_t written = write(fd, next, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO;   // no progress and no error: give up rather than spin
        next += written;
        length -= static_cast<size_t>(written);
    }
    return 0;
}
