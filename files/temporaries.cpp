#include "files/temporaries.h"

#include "files/quote.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const char prefix[] = ".tree-gallery-export.";
const char mark_attribute[] = "user.tree-gallery-export.writer";
constexpr size_t random_length = 12;

std::string read_first_line(const char *path)
{
    char line[256] = "";
    if (FILE *file = fopen(path, "re")) {
        if (!fgets(line, sizeof line, file))
            line[0] = '\0';
        fclose(file);
    }
    line[strcspn(line, "\n")] = '\0';
    return line;
}

// A process's start time in clock ticks since boot (the 22nd field of its
// stat line), which tells it from a later process given the same id; "" when
// it is not running, or cannot be seen.
std::string start_time(long pid)
{
    const std::string stat = read_first_line(("/proc/" + std::to_string(pid) + "/stat").c_str());
    const size_t name_end = stat.rfind(')');   // the command's name may hold spaces
    if (name_end == std::string::npos)
        return "";
    size_t at = name_end + 2;
    for (int field = 3; field < 22 && at != std::string::npos; ++field) {
        at = stat.find(' ', at);
        if (at != std::string::npos)
            ++at;
    }
    return at == std::string::npos ? "" : stat.substr(at, stat.find(' ', at) - at);
}

std::string boot_id()
{
    static const std::string id = read_first_line("/proc/sys/kernel/random/boot_id");
    return id;
}

// "BOOT PID START TIME": this process, as its mark names it, and the time
// it first looked into a folder, before it made any file: none of its files
// can be older. "" when the boot or the start time cannot be read, and so no
// mark could ever be checked.
const std::string &this_writer()
{
    static const std::string writer = [] {
        const std::string start = start_time(getpid());
        return boot_id().empty() || start.empty()
                   ? std::string()
                   : boot_id() + " " + std::to_string(getpid()) + " " + start + " " +
                         std::to_string(static_cast<long long>(time(nullptr)));
    }();
    return writer;
}

// The writer's process id and the random part of a temporary's name, or
// false when `name` is not one.
bool parse_name(const char *name, long &pid, std::string &random)
{
    if (strncmp(name, prefix, sizeof prefix - 1) != 0)
        return false;
    const char *digits = name + sizeof prefix - 1;
    const char *dot = strchr(digits, '.');
    if (!dot || dot == digits || dot - digits > 9)
        return false;
    for (const char *c = digits; c < dot; ++c)
        if (*c < '0' || *c > '9')
            return false;
    random = dot + 1;
    if (random.size() != random_length)
        return false;
    for (const char c : random)
        if (!(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9'))
            return false;
    pid = atol(digits);
    return true;
}

// "WRITER MODE RANDOM": the writer, the file's mode as it made it, and the
// random part of the name it carries.
std::string mark_for(int fd, const std::string &name)
{
    long pid;
    std::string random;
    struct stat about;
    if (this_writer().empty() || !parse_name(name.c_str(), pid, random) || fstat(fd, &about) != 0)
        return "";
    return this_writer() + " " + std::to_string(about.st_mode & 07777) + " " + random;
}

// True when the file open as `fd`, found as `name`, is a temporary this
// program made and whose writer is gone. Every test must pass; the lock is
// tried last, by the caller.
bool abandoned_temporary(int fd, const char *name)
{
    long pid;
    std::string random;
    struct stat about;
    if (!parse_name(name, pid, random) || fstat(fd, &about) != 0 || !S_ISREG(about.st_mode) ||
        about.st_nlink != 1 || about.st_uid != geteuid())
        return false;
    char mark[256];
    const ssize_t length = fgetxattr(fd, mark_attribute, mark, sizeof mark - 1);
    if (length <= 0)
        return false;
    mark[length] = '\0';
    // Changed since its writer made it (dated before the writer began, its
    // mode set again), it is no longer only the writer's.
    char boot[64], start[32], marked_random[32];
    long marked_pid;
    long long marked_time;
    unsigned marked_mode;
    if (sscanf(mark, "%63s %ld %31s %lld %u %31s", boot, &marked_pid, start, &marked_time, &marked_mode,
               marked_random) != 6 ||
        marked_pid != pid || random != marked_random || (about.st_mode & 07777) != marked_mode ||
        static_cast<long long>(about.st_mtime) < marked_time - 1)
        return false;
    // From an earlier boot, its writer is surely gone; from this one, only
    // if no process with its id and start time runs.
    if (boot_id().empty())
        return false;
    if (boot_id() != boot)
        return true;
    return start_time(pid) != start;
}

void remove_left_temporaries(int folder_fd)
{
    const int listing = openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    if (!lock_folder(listing, LOCK_EX)) {
        close(listing);
        return;
    }
    DIR *folder = fdopendir(listing);
    if (!folder) {
        close(listing);
        return;
    }
    while (const dirent *entry = readdir(folder)) {
        if (strncmp(entry->d_name, prefix, sizeof prefix - 1) != 0)
            continue;
        // O_NOFOLLOW: a link is never followed; O_NONBLOCK: a FIFO never waits.
        const int fd = openat(listing, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // The lock goes with its writer's last descriptor, even under
        // SIGKILL: taken, no writer holds it. The name must still be that
        // file's when it is removed.
        struct stat opened, named;
        if (abandoned_temporary(fd, entry->d_name) && flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &opened) == 0 &&
            fstatat(listing, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino)
            unlinkat(listing, entry->d_name, 0);
        close(fd);
    }
    closedir(folder);
}

} // namespace

std::string temporary_name()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<unsigned> counter{0};
    unsigned char bytes[random_length];
    if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        // Unguessable no longer, but still unique within this process.
        const unsigned long seed = static_cast<unsigned long>(time(nullptr)) * 2654435761u + counter++ * 40503u;
        for (size_t k = 0; k < sizeof bytes; ++k)
            bytes[k] = static_cast<unsigned char>(seed >> (k * 5));
    }
    std::string result = prefix + std::to_string(getpid()) + ".";
    for (const unsigned char byte : bytes)
        result += letters[byte % (sizeof letters - 1)];
    return result;
}

int mark_temporary(int fd, const std::string &name)
{
    const std::string mark = mark_for(fd, name);
    if (mark.empty())
        return ENOTSUP;
    return fsetxattr(fd, mark_attribute, mark.data(), mark.size(), 0) == 0 ? 0 : errno;
}

void unmark_temporary(int fd)
{
    fremovexattr(fd, mark_attribute);
}

void tell_unmarked_once(const std::string &folder, int failure)
{
    static std::atomic<bool> told{false};
    if (told.exchange(true))
        return;
    fprintf(stderr,
            "tree-gallery-export: cannot mark temporary files in %s (%s): one left there by a killed run "
            "stays\n",
            quoted(folder, quoting::when_needed).c_str(), strerror(failure));
}

// Writers hold a shared lock on the folder over the moment a named
// temporary exists unlocked, and the sweep an exclusive one. Neither waits
// long on a process stopped there: after a few tries the sweep leaves the
// folder for the next run, and a writer goes on without the folder's lock.
bool lock_folder(int fd, int how)
{
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (flock(fd, how | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        const timespec pause_briefly{0, 1000000};
        nanosleep(&pause_briefly, nullptr);
    }
    return false;
}

void remove_left_temporaries_once(int folder_fd)
{
    static std::mutex guard;
    static std::vector<std::pair<dev_t, ino_t>> done;
    this_writer();   // its time taken now, before any file of this run
    struct stat folder;
    if (fstat(folder_fd, &folder) != 0)
        return;
    const std::lock_guard<std::mutex> hold(guard);
    for (const auto &seen : done)
        if (seen.first == folder.st_dev && seen.second == folder.st_ino)
            return;
    done.emplace_back(folder.st_dev, folder.st_ino);
    remove_left_temporaries(folder_fd);
}
