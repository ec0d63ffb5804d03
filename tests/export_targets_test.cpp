// What the export tool's outputs can be besides a plain file in a plain
// folder: pipes, devices, descriptors' links and terminals, which it must
// write into and leave as they are; names as long as the folder takes;
// writes cut short by a file size limit; a filesystem that refuses
// O_TMPFILE. Every case is checked against the bytes of an ordinary export.
#include "refuse_tmpfile.h"
#include "run_program.h"
#include "temporary_folder.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

const std::string tool = EXPORT_TOOL;

// How the tool is to make its files: unnamed (O_TMPFILE), under a temporary
// name because the test knob asks, or because O_TMPFILE is refused (by a
// seccomp filter, with this errno).
struct naming {
    const char *label;
    bool knob;
    int refusal;
};
const naming unnamed{"unnamed file", false, 0};
const naming named{"named temporary", true, 0};
const naming refused{"O_TMPFILE refused", false, EOPNOTSUPP};

struct run_options {
    naming how = unnamed;
    long file_size_limit = 0;   // RLIMIT_FSIZE, SIGXFSZ ignored; 0: none
    int stdout_fd = -1;         // -1: /dev/null
    int drain_fd = -1;          // read from while the tool runs, when not -1
    int fd_12 = -1;             // given to the tool as its descriptor 12, when not -1
};

struct run_result {
    int status = -1;   // the exit status, 128 + the signal, or -1 when it had to be killed
    std::string err, drained;
};

// Reads what is there now from a non-blocking descriptor; false at its end.
bool drain(int fd, std::string &into)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0)
            into.append(buffer, static_cast<size_t>(n));
        else
            return n < 0 && (errno == EAGAIN || errno == EINTR);
    }
}

// Runs the tool with `args`, its catchable signals at their defaults, and
// reads `drain_fd` all the while, so a pipe it writes into never fills.
run_result run_tool(const std::vector<std::string> &args, const run_options &options = {})
{
    FILE *err = tmpfile();
    if (!err)
        throw std::runtime_error("tmpfile failed");
    std::vector<char *> argv = {const_cast<char *>(tool.c_str())};
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int out_fd = options.stdout_fd >= 0 ? options.stdout_fd : open("/dev/null", O_WRONLY);
        if (out_fd < 0 || dup2(out_fd, 1) < 0 || dup2(fileno(err), 2) < 0)
            _exit(126);
        if (options.fd_12 >= 0 && dup2(options.fd_12, 12) < 0)
            _exit(126);
        sigset_t catchable;
        sigemptyset(&catchable);
        for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
            signal(signal_number, SIG_DFL);
            sigaddset(&catchable, signal_number);
        }
        sigprocmask(SIG_UNBLOCK, &catchable, nullptr);
        if (options.file_size_limit > 0) {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(options.file_size_limit),
                               static_cast<rlim_t>(options.file_size_limit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(126);
        }
        if (options.how.knob)
            setenv("TREE_GALLERY_TEST_NAMED_TEMPORARY", "1", 1);
        if (options.how.refusal != 0 && !refuse_tmpfile(options.how.refusal))
            _exit(125);
        execv(argv[0], argv.data());
        _exit(127);
    }
    run_result result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int wait_status = 0;
    for (;;) {
        if (options.drain_fd >= 0) {
            pollfd readable{options.drain_fd, POLLIN, 0};
            poll(&readable, 1, 5);
            drain(options.drain_fd, result.drained);
        } else {
            usleep(2000);
        }
        if (waitpid(pid, &wait_status, WNOHANG) == pid)
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &wait_status, 0);
            ADD_FAILURE() << "the export tool did not end within 60 s";
            result.err = read_stream(err);
            return result;
        }
    }
    if (options.drain_fd >= 0)
        drain(options.drain_fd, result.drained);
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
    result.err = read_stream(err);
    return result;
}

// cairo stamps each PDF with the time it was made; the rest must match.
std::string without_dates(std::string pdf)
{
    for (const std::string key : {"/CreationDate (D:", "/ModDate (D:"})
        for (size_t at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + 1))
            for (size_t k = at + key.size(); k < pdf.size() && isdigit(static_cast<unsigned char>(pdf[k])); ++k)
                pdf[k] = '0';
    return pdf;
}

// One output of the tool: its arguments for a given path. A page's path is
// fixed by its folder; the others take any path.
struct format {
    const char *label;
    std::vector<std::string> (*arguments)(const std::string &folder, const std::string &path);
    bool binary;
    bool page;            // the path is folder/page-3.png
    const char *ending;   // of any other path: the format a picture takes from its name
};

const format formats[] = {
    {"--catalogue", [](const std::string &, const std::string &path) {
         return std::vector<std::string>{"--catalogue", path};
     }, false, false, ""},
    {"--pdf", [](const std::string &, const std::string &path) {
         return std::vector<std::string>{"--pdf", path, "--page", "2"};
     }, true, false, ".pdf"},
    {"--shapes", [](const std::string &, const std::string &path) {
         return std::vector<std::string>{"--shapes", path};
     }, true, false, ".png"},
    {"--icon", [](const std::string &, const std::string &path) {
         return std::vector<std::string>{"--icon", "48", path};
     }, true, false, ".png"},
    {"page", [](const std::string &folder, const std::string &) {
         return std::vector<std::string>{"--out", folder, "--page", "3"};
     }, true, true, ""},
};

class ExportTargetsTest : public TemporaryFolderTest {
protected:
    ExportTargetsTest() : TemporaryFolderTest("export_targets_test") {}

    // The bytes of `f` written to a plain new file by a plain export.
    std::string reference(const format &f)
    {
        static std::map<std::string, std::string> known;
        auto found = known.find(f.label);
        if (found != known.end())
            return found->second;
        const std::string folder = dir + "/reference";
        fs::create_directory(folder);
        const std::string path = f.page ? folder + "/page-3.png" : folder + "/file" + f.ending;
        const run_result run = run_tool(f.arguments(folder, path));
        EXPECT_EQ(run.status, 0) << run.err;
        std::string bytes = read_text(path);
        EXPECT_FALSE(bytes.empty());
        fs::remove_all(folder);
        return known[f.label] = bytes;
    }

    static std::string comparable(const format &f, const std::string &bytes)
    {
        return std::string(f.label) == "--pdf" ? without_dates(bytes) : bytes;
    }

    // A device node of the test's own, the same device as /dev/null or
    // /dev/full: should the tool replace what it is given, it replaces this,
    // not the system's.
    std::string device(const std::string &name, mode_t type, unsigned major_number, unsigned minor_number)
    {
        fs::create_directories(dir + "/nodes");
        const std::string path = dir + "/nodes/" + name;
        if (mknod(path.c_str(), type | 0666, makedev(major_number, minor_number)) != 0)
            ADD_FAILURE() << "mknod " << path << ": " << strerror(errno) << " (these tests run as root)";
        return path;
    }
};

struct stat_result {
    mode_t type;
    dev_t device;
};

stat_result node_of(const std::string &path)
{
    struct stat about {};
    if (lstat(path.c_str(), &about) != 0)
        return {0, 0};
    return {about.st_mode & S_IFMT, about.st_rdev};
}

// A FIFO, a null device and a link to one, a link to a descriptor (what
// /dev/stdout is) with the tool's stdout a pipe, a socket or a plain file
// (opened as by `>` and by `>>`), a link to a descriptor of 10 or more
// opened for appending (as `exec {fd}>>file` gives): each gets the very
// bytes of a plain export, or swallows them, and stays what it was; nothing
// else appears beside it. A full device, and a link to one, fail with
// status 1 and stay.
TEST_F(ExportTargetsTest, PipesDevicesAndDescriptorsAreWrittenIntoAndStay)
{
    enum target_kind {
        fifo,
        null_device_node,
        link_to_null,
        stdout_pipe,
        stdout_socket,
        stdout_file,
        stdout_appended,
        descriptor_12_appended,
        full_device_node,
        link_to_full
    };
    const struct {
        const char *label;
        target_kind kind;
    } targets[] = {{"a FIFO", fifo},
                   {"a null device", null_device_node},
                   {"a symlink to a null device", link_to_null},
                   {"a symlink to /proc/self/fd/1, a pipe", stdout_pipe},
                   {"a symlink to /proc/self/fd/1, a socket", stdout_socket},
                   {"a symlink to /proc/self/fd/1, a plain file", stdout_file},
                   {"a symlink to /proc/self/fd/1, a plain file appended to", stdout_appended},
                   {"a symlink to /dev/fd/12, a plain file appended to", descriptor_12_appended},
                   {"a full device", full_device_node},
                   {"a symlink to a full device", link_to_full}};
    const std::string null_device = device("null", S_IFCHR, 1, 3);
    const std::string full = device("full", S_IFCHR, 1, 7);
    for (const format &f : formats) {
        const std::string expected = comparable(f, reference(f));
        for (const auto &target : targets) {
            SCOPED_TRACE(std::string(f.label) + " into " + target.label);
            const std::string folder = dir + "/out";
            fs::remove_all(folder);
            fs::create_directory(folder);
            const std::string path = f.page ? folder + "/page-3.png" : folder + "/target" + f.ending;
            run_options options;
            int keep_fd = -1;   // the test's end of a pipe, or its FIFO reader
            int pipe_ends[2] = {-1, -1};
            const std::string stdout_file_path = dir + "/stdout";
            switch (target.kind) {
            case fifo:
                ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
                keep_fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                options.drain_fd = keep_fd;
                break;
            case link_to_null:
                fs::create_symlink(null_device, path);
                break;
            case stdout_pipe:
                fs::create_symlink("/proc/self/fd/1", path);
                ASSERT_EQ(pipe2(pipe_ends, O_CLOEXEC), 0);
                fcntl(pipe_ends[0], F_SETFL, O_NONBLOCK);
                options.stdout_fd = pipe_ends[1];
                options.drain_fd = keep_fd = pipe_ends[0];
                break;
            case stdout_socket:
                fs::create_symlink("/proc/self/fd/1", path);
                ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipe_ends), 0);
                fcntl(pipe_ends[0], F_SETFL, O_NONBLOCK);
                options.stdout_fd = pipe_ends[1];
                options.drain_fd = keep_fd = pipe_ends[0];
                break;
            case stdout_file:
            case stdout_appended:
                fs::create_symlink("/proc/self/fd/1", path);
                std::ofstream(stdout_file_path) << "older line\n";
                // As a shell's `>` and `>>` open it.
                options.stdout_fd = keep_fd = open(
                    stdout_file_path.c_str(), O_WRONLY | O_CLOEXEC | (target.kind == stdout_file ? O_TRUNC : O_APPEND));
                break;
            case descriptor_12_appended:
                fs::create_symlink("/dev/fd/12", path);
                std::ofstream(stdout_file_path) << "older line\n";
                options.fd_12 = keep_fd = open(stdout_file_path.c_str(), O_WRONLY | O_CLOEXEC | O_APPEND);
                break;
            case null_device_node:
            case full_device_node:
                ASSERT_EQ(mknod(path.c_str(), S_IFCHR | 0666, makedev(1, target.kind == null_device_node ? 3 : 7)), 0)
                    << strerror(errno);
                break;
            case link_to_full:
                fs::create_symlink(full, path);
                break;
            }
            const stat_result before = node_of(path);
            const run_result run = run_tool(f.arguments(folder, path), options);
            if (pipe_ends[1] >= 0)
                close(pipe_ends[1]);
            if (keep_fd >= 0)
                close(keep_fd);

            if (target.kind == full_device_node || target.kind == link_to_full) {
                EXPECT_EQ(run.status, 1);
                EXPECT_EQ(run.err, "tree-gallery-export: cannot write " + path + ": No space left on device\n");
            } else {
                EXPECT_EQ(run.status, 0) << run.err;
                EXPECT_EQ(run.err, "");
            }
            if (target.kind == fifo || target.kind == stdout_pipe || target.kind == stdout_socket) {
                EXPECT_TRUE(comparable(f, run.drained) == expected)
                    << run.drained.size() << " bytes read, " << expected.size() << " expected";
            }
            if (target.kind == stdout_file || target.kind == stdout_appended ||
                target.kind == descriptor_12_appended) {
                const std::string want = (target.kind != stdout_file ? "older line\n" : "") + expected;
                EXPECT_TRUE(comparable(f, read_text(stdout_file_path)) == want)
                    << read_text(stdout_file_path).size() << " bytes there, " << want.size() << " expected";
            }
            const stat_result after = node_of(path);
            EXPECT_EQ(after.type, before.type) << "the node changed its kind";
            EXPECT_EQ(after.device, before.device);
            EXPECT_EQ(file_names(folder), std::vector<std::string>{fs::path(path).filename()});
            EXPECT_EQ(node_of(null_device).type, static_cast<mode_t>(S_IFCHR));
            EXPECT_EQ(node_of(null_device).device, makedev(1, 3));
            EXPECT_EQ(node_of(full).type, static_cast<mode_t>(S_IFCHR));
            EXPECT_EQ(node_of(full).device, makedev(1, 7));
        }
    }
    EXPECT_EQ(file_names(dir + "/nodes"), (std::vector<std::string>{"full", "null"}));
}

// A terminal takes the catalogue, in the very bytes of the file; the binary
// formats are refused there with one line and status 1.
TEST_F(ExportTargetsTest, ATerminalTakesTextButNotBinaryData)
{
    terminal_pair pair = open_terminal(true);
    ASSERT_GE(pair.held, 0) << "no pseudo-terminal: " << strerror(errno);
    const std::string &terminal = pair.name;

    for (const format &f : formats) {
        if (f.page)
            continue;   // a page's name is its folder's, never a terminal's
        SCOPED_TRACE(f.label);
        const std::string expected = f.binary ? "" : reference(f);
        run_options options;
        options.drain_fd = pair.master;
        // A picture that takes its format from its name reaches the terminal
        // through a link with that ending.
        const std::string name = *f.ending ? dir + "/terminal" + f.ending : terminal;
        if (*f.ending)
            fs::create_symlink(terminal, name);
        const run_result run = run_tool(f.arguments(dir, name), options);
        if (*f.ending)
            fs::remove(name);
        if (f.binary) {
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, "tree-gallery-export: cannot write " + name + ": it is a terminal\n");
        } else {
            EXPECT_EQ(run.status, 0) << run.err;
        }
        EXPECT_TRUE(run.drained == expected) << run.drained.size() << " bytes read, " << expected.size()
                                             << " expected";
        EXPECT_EQ(node_of(terminal).type, static_cast<mode_t>(S_IFCHR));
    }
    close_terminal(pair);
    EXPECT_TRUE(files().empty());
}

// `-` is standard output for every file option that takes it: a pipe gets
// the very bytes of a plain export and no file named "-" appears; a
// terminal takes the catalogue but not binary data, refused with one line
// naming standard output and status 1.
TEST_F(ExportTargetsTest, DashIsStandardOutputAndATerminalIsRefusedBinaryData)
{
    const struct {
        const char *label;
        std::string on_terminal;   // stderr with a terminal for standard output
    } cases[] = {
        {"--catalogue", ""},
        {"--pdf", "tree-gallery-export: cannot write the PDF to standard output: it is a terminal\n"},
        {"--icon", "tree-gallery-export: cannot write the icon to standard output: it is a terminal\n"},
        {"--shapes", "tree-gallery-export: cannot write the shapes to standard output: it is a terminal\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const format *found = nullptr;
        for (const format &f : formats)
            if (std::string(f.label) == c.label)
                found = &f;
        ASSERT_NE(found, nullptr);
        const format &f = *found;
        const std::string expected = comparable(f, reference(f));

        int pipe_ends[2];
        ASSERT_EQ(pipe2(pipe_ends, O_CLOEXEC), 0);
        fcntl(pipe_ends[0], F_SETFL, O_NONBLOCK);
        run_options through_pipe;
        through_pipe.stdout_fd = pipe_ends[1];
        through_pipe.drain_fd = pipe_ends[0];
        const run_result piped = run_tool(f.arguments(dir, "-"), through_pipe);
        close(pipe_ends[1]);
        close(pipe_ends[0]);
        EXPECT_EQ(piped.status, 0) << piped.err;
        EXPECT_EQ(piped.err, "");
        EXPECT_TRUE(comparable(f, piped.drained) == expected)
            << piped.drained.size() << " bytes read, " << expected.size() << " expected";
        EXPECT_TRUE(files().empty());

        terminal_pair terminal = open_terminal(true);
        ASSERT_GE(terminal.held, 0) << "no pseudo-terminal: " << strerror(errno);
        run_options on_terminal;
        on_terminal.stdout_fd = terminal.held;
        on_terminal.drain_fd = terminal.master;
        const run_result shown = run_tool(f.arguments(dir, "-"), on_terminal);
        close_terminal(terminal);
        EXPECT_EQ(shown.err, c.on_terminal);
        EXPECT_EQ(shown.status, c.on_terminal.empty() ? 0 : 1);
        EXPECT_TRUE(shown.drained == (c.on_terminal.empty() ? expected : ""))
            << shown.drained.size() << " bytes read";
        EXPECT_TRUE(files().empty());
    }
}

// What cannot be written into fails with one line and status 1, and stays:
// a socket (which open(2) cannot open) and a block device.
TEST_F(ExportTargetsTest, SocketsAndBlockDevicesAreRefusedAndStay)
{
    const std::string socket_path = dir + "/socket";
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socket_path.size(), sizeof address.sun_path);
    strcpy(address.sun_path, socket_path.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0) << strerror(errno);
    // A loop device's numbers; no disk behind it is needed, as nothing may open it for long.
    const std::string block = device("block", S_IFBLK, 7, 250);
    const struct {
        std::string path, reason;
        mode_t type;
    } cases[] = {{socket_path, "No such device or address", S_IFSOCK},
                 {block, "it is a block device", S_IFBLK}};
    for (const format &f : formats) {
        if (f.page)
            continue;
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(f.label) + " into " + c.path);
            const std::string name = c.path + f.ending;   // through a link for a picture named by its ending
            if (*f.ending)
                fs::create_symlink(c.path, name);
            const run_result run = run_tool(f.arguments(dir, name));
            if (*f.ending)
                fs::remove(name);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, "tree-gallery-export: cannot write " + name + ": " + c.reason + "\n");
            EXPECT_EQ(node_of(c.path).type, c.type);
        }
    }
    close(listener);
    EXPECT_EQ(files(), (std::vector<std::string>{"nodes", "socket"}));
}

// Names of 249 and 255 bytes (the most ext4 and tmpfs take) are written and
// then replaced, twice, in each way of naming: complete, and alone.
TEST_F(ExportTargetsTest, TheLongestNamesAreWrittenAndReplaced)
{
    for (const format &f : formats) {
        if (f.page)
            continue;
        const std::string expected = comparable(f, reference(f));
        for (const naming &how : {unnamed, named, refused})
            for (const size_t length : {249, 255}) {
                SCOPED_TRACE(std::string(f.label) + ", " + how.label + ", " + std::to_string(length) + " bytes");
                const std::string folder = dir + "/out";
                fs::remove_all(folder);
                fs::create_directory(folder);
                const std::string name = std::string(length - std::strlen(f.ending), 'n') + f.ending;
                for (int round = 1; round <= 3; ++round) {
                    SCOPED_TRACE("round " + std::to_string(round));
                    run_options options;
                    options.how = how;
                    const run_result run = run_tool(f.arguments(folder, folder + "/" + name), options);
                    EXPECT_EQ(run.status, 0) << run.err;
                    EXPECT_EQ(file_names(folder), std::vector<std::string>{name});
                    EXPECT_TRUE(comparable(f, read_text(folder + "/" + name)) == expected);
                }
            }
    }
}

// A file size limit a little or far below a file's size fails every
// format with status 1 and "File too large", wherever the writing is cut
// (the PDF's last bytes are written as cairo finishes it), and leaves the
// older file under the name and nothing beside it.
TEST_F(ExportTargetsTest, AWriteCutShortFailsAndLeavesTheOldFile)
{
    for (const format &f : formats) {
        const long size = static_cast<long>(reference(f).size());
        for (const naming &how : {unnamed, named})
            for (const long limit : {size - 1, size - 16, size - size / 20, size / 2}) {
                SCOPED_TRACE(std::string(f.label) + ", " + how.label + ", limit " + std::to_string(limit) + " of " +
                             std::to_string(size));
                const std::string folder = dir + "/out";
                fs::remove_all(folder);
                fs::create_directory(folder);
                const std::string path = f.page ? folder + "/page-3.png" : folder + "/file" + f.ending;
                std::ofstream(path) << "older file";
                run_options options;
                options.how = how;
                options.file_size_limit = limit;
                const run_result run = run_tool(f.arguments(folder, path), options);
                EXPECT_EQ(run.status, 1);
                EXPECT_EQ(run.err, "tree-gallery-export: cannot write " + path + ": File too large\n");
                EXPECT_EQ(file_names(folder), std::vector<std::string>{fs::path(path).filename()});
                EXPECT_EQ(read_text(path), "older file");
            }
    }
}

// Where O_TMPFILE is refused (as by a filesystem without it, or an older
// kernel), everything one export writes still arrives complete, new or
// over older files, with no temporary left beside it.
TEST_F(ExportTargetsTest, ARefusedTmpfileStillGivesCompleteFiles)
{
    const std::string reference_folder = dir + "/reference";
    fs::create_directory(reference_folder);
    const auto everything = [](const std::string &folder) {
        return std::vector<std::string>{"--out",         folder,          "--catalogue", folder + "/trees.csv",
                                        "--pdf",         folder + "/h.pdf", "--shapes",  folder + "/shapes.png",
                                        "--icon",        "64",            folder + "/icon.png"};
    };
    const run_result plain = run_tool(everything(reference_folder));
    ASSERT_EQ(plain.status, 0) << plain.err;
    const std::vector<std::string> names = file_names(reference_folder);
    ASSERT_EQ(names.size(), 12u);
    for (const int refusal : {EOPNOTSUPP, EISDIR}) {
        const std::string folder = dir + "/out";
        fs::remove_all(folder);
        fs::create_directory(folder);
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(std::string(strerror(refusal)) + ", round " + std::to_string(round));
            run_options options;
            options.how = {"refused", false, refusal};
            const run_result run = run_tool(everything(folder), options);
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(file_names(folder), names);
            for (const std::string &name : names) {
                SCOPED_TRACE(name);
                const std::string got = read_text(folder + "/" + name);
                const std::string want = read_text(reference_folder + "/" + name);
                EXPECT_TRUE(name == "h.pdf" ? without_dates(got) == without_dates(want) : got == want);
            }
        }
    }
}

} // namespace
