// How the export tool makes its files: never a half-written page or a stray
// temporary, whatever kills it; data on disk before the name; replacements
// that swap the name without following it; failed writes to stdout reported.
#include "png_read.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

const std::string tool = EXPORT_TOOL;
const std::string strace = STRACE;

// Test-only knobs of the tool's file module (tools/atomic_file.cpp).
const std::string named_temporary = "TREE_GALLERY_TEST_NAMED_TEMPORARY=1";
const std::string stop_at_file_2 = "TREE_GALLERY_TEST_STOP_AT_FILE=2";

class ExportFilesTest : public ::testing::Test {
protected:
    std::string root, out;

    void SetUp() override
    {
        char name[] = "/tmp/export_files_test.XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root = name;
        out = root + "/out";
        fs::create_directory(out);
    }
    void TearDown() override
    {
        fs::remove_all(root);
    }

    std::vector<std::string> files() const { return file_names(out); }

    // Starts `command` with extra NAME=VALUE settings; stdout goes to
    // `stdout_path`, stderr to root/err.
    pid_t start(const std::vector<std::string> &command, const std::vector<std::string> &environment,
                const std::string &stdout_path = "/dev/null")
    {
        std::vector<char *> argv;
        for (const std::string &word : command)
            argv.push_back(const_cast<char *>(word.c_str()));
        argv.push_back(nullptr);
        const std::string err_path = root + "/err";
        const pid_t pid = fork();
        if (pid == 0) {
            const int out_fd = open(stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err_fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out_fd < 0 || err_fd < 0 || dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0)
                _exit(126);
            for (const std::string &setting : environment)
                putenv(const_cast<char *>(setting.c_str()));
            execv(argv[0], argv.data());
            _exit(127);
        }
        return pid;
    }

    std::string err() const
    {
        return read_text(root + "/err");
    }

    // The wait status once the child stops or ends, within a bounded time.
    static int wait_for(pid_t pid, int flags)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG | flags) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                ADD_FAILURE() << "the export tool neither stopped nor ended within 60 s";
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return status;
    }

    // Every name in the folder is a page, and each decodes in full.
    void expect_only_complete_pages(int scale)
    {
        for (const std::string &name : files()) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(name.size() == 10 && name.compare(0, 5, "page-") == 0 && name.compare(6, 4, ".png") == 0)
                << "not a page";
            const rgb_picture picture = read_png(out + "/" + name);
            EXPECT_EQ(picture.error, "");
            EXPECT_EQ(picture.width, 800 * scale);
            EXPECT_EQ(picture.height, 600 * scale);
        }
    }
};

// Each signal, sent while the second file is open, ends the tool by that
// signal and leaves only complete pages: the unnamed file needs no cleaning
// up (not even after SIGKILL); the named temporary, where O_TMPFILE is
// refused, is removed by the handler of the signals that can be caught.
TEST_F(ExportFilesTest, AnInterruptedExportLeavesOnlyCompletePages)
{
    const struct {
        int signal_number;
        bool named;
    } cases[] = {{SIGTERM, false}, {SIGINT, false}, {SIGHUP, false}, {SIGKILL, false},
                 {SIGTERM, true},  {SIGINT, true},  {SIGHUP, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal_number)) + (c.named ? ", named temporary" : ", unnamed file"));
        fs::remove_all(out);
        fs::create_directory(out);
        std::vector<std::string> environment = {stop_at_file_2};
        if (c.named)
            environment.push_back(named_temporary);
        const pid_t pid = start({tool, "--out", out, "--scale", "8"}, environment);
        int status = wait_for(pid, WUNTRACED);
        ASSERT_TRUE(WIFSTOPPED(status)) << "the tool did not stop at its second file; stderr: " << err();

        // The second file is open now: under a temporary name, or under none
        // at all. Pages finished before (page 1, as the tool works today) are
        // there and must stay.
        std::vector<std::string> pages_at_stop, temporaries;
        for (const std::string &name : files()) {
            // "page-2.png.Xa81Qz": a finished name, a dot, six letters.
            const size_t dot = name.rfind('.');
            const bool temporary = dot == name.size() - 7 && name.find('.') < dot;
            (temporary ? temporaries : pages_at_stop).push_back(name);
        }
        EXPECT_EQ(temporaries.empty(), !c.named) << temporaries.size() << " temporaries";

        kill(pid, c.signal_number);
        kill(pid, SIGCONT);
        status = wait_for(pid, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number)
            << "wait status " << status << "; stderr: " << err();
        // A page whose rename was under way when the signal came may have
        // landed too; nothing else may.
        const std::vector<std::string> after = files();
        for (const std::string &page : pages_at_stop)
            EXPECT_NE(std::find(after.begin(), after.end(), page), after.end()) << page << " is gone";
        expect_only_complete_pages(8);
    }
}

// strace's lines ("PID call(arguments) = result"), each with its call's name.
struct traced_call {
    std::string name, line;
};

std::vector<traced_call> read_trace(const std::string &path)
{
    std::vector<traced_call> calls;
    std::istringstream text(read_text(path));
    for (std::string line; std::getline(text, line);) {
        const size_t start = line.find_first_not_of("0123456789 ");
        const size_t paren = line.find('(', start);
        if (start != std::string::npos && paren != std::string::npos)
            calls.push_back({line.substr(start, paren - start), line});
    }
    return calls;
}

// The first call among `names` whose line holds `text`, or -1.
long first_call(const std::vector<traced_call> &calls, const std::vector<std::string> &names,
                const std::string &text)
{
    for (size_t i = 0; i < calls.size(); ++i)
        if (std::find(names.begin(), names.end(), calls[i].name) != names.end() &&
            calls[i].line.find(text) != std::string::npos)
            return static_cast<long>(i);
    return -1;
}

// Seen from the system calls: the file's data is synced before any call
// gives it its name, whether the name is new or replaces a file, a symlink
// included (replaced, not followed). The file gets the mode a plain create
// would, 0666 less the umask.
TEST_F(ExportFilesTest, DataIsOnDiskBeforeTheNameAppears)
{
    if (strace.empty() || strace.find("NOTFOUND") != std::string::npos)
        FAIL() << "strace is needed for this test (the ./test script installs it)";
    const std::string victim = root + "/victim";
    const struct {
        std::string before;   // what is under page-1.png beforehand
        bool named;
    } cases[] = {{"", false}, {"file", false}, {"symlink", false},
                 {"", true},  {"file", true},  {"symlink", true}};
    const mode_t old_mask = umask(027);
    for (const auto &c : cases) {
        SCOPED_TRACE("page-1.png before: " + (c.before.empty() ? "none" : c.before) +
                     (c.named ? ", named temporary" : ", unnamed file"));
        fs::remove_all(out);
        fs::create_directory(out);
        std::ofstream(victim) << "not a page";
        if (c.before == "file")
            std::ofstream(out + "/page-1.png") << "older page";
        if (c.before == "symlink")
            fs::create_symlink(victim, out + "/page-1.png");
        const std::string log_path = root + "/strace.log";
        // LeakSanitizer cannot work under ptrace; the sanitized build runs it elsewhere.
        const char *asan_options = getenv("ASAN_OPTIONS");
        std::vector<std::string> environment = {"ASAN_OPTIONS=" + std::string(asan_options ? asan_options : "") +
                                                ":detect_leaks=0"};
        if (c.named)
            environment.push_back(named_temporary);
        const pid_t pid = start({strace, "-f", "-qq", "-o", log_path, "-e",
                                 "trace=openat,open,fsync,fdatasync,link,linkat,rename,renameat,renameat2",
                                 tool, "--out", out, "--page", "1"},
                                environment);
        const int status = wait_for(pid, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "; " << err();

        const std::vector<traced_call> calls = read_trace(log_path);
        const std::string trace = read_text(log_path);
        // The file's descriptor, from the call that made it.
        const long made = first_call(calls, {"openat", "open"}, c.named ? "\"page-1.png." : "O_TMPFILE");
        ASSERT_GE(made, 0) << trace;
        const std::string fd = calls[made].line.substr(calls[made].line.rfind("= ") + 2);
        const long synced = first_call(calls, {"fsync", "fdatasync"}, "(" + fd);
        const long named = first_call(calls, {"link", "linkat", "rename", "renameat", "renameat2"}, "page-1.png");
        ASSERT_GE(synced, 0) << "no fsync of the file (descriptor " << fd << "):\n" << trace;
        ASSERT_GE(named, 0) << trace;
        EXPECT_LT(synced, named) << "named before its data was synced:\n" << trace;

        EXPECT_EQ(files(), std::vector<std::string>{"page-1.png"});
        EXPECT_FALSE(fs::is_symlink(out + "/page-1.png"));
        EXPECT_EQ(read_png(out + "/page-1.png").error, "");
        EXPECT_EQ(read_text(victim), "not a page");
        EXPECT_EQ(fs::status(out + "/page-1.png").permissions(), fs::perms(0640));
    }
    umask(old_mask);
}

// A write error on stdout is reported once, whether it is found at exit
// (--help, --version) or as the catalogue or the PDF is written.
TEST_F(ExportFilesTest, AFullStdoutFailsWithOneMessage)
{
    const std::vector<std::string> cases[] = {
        {"--help"}, {"--version"}, {"--catalogue", "-"}, {"--pdf", "-", "--page", "2"}};
    for (const auto &args : cases) {
        SCOPED_TRACE(args[0]);
        std::vector<std::string> command = {tool};
        command.insert(command.end(), args.begin(), args.end());
        const pid_t pid = start(command, {}, "/dev/full");
        const int status = wait_for(pid, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "wait status " << status;
        const std::string message = err();
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_EQ(message.rfind("tree-gallery-export: ", 0), 0u) << message;
        EXPECT_NE(message.find("standard output: No space left on device\n"), std::string::npos) << message;
        EXPECT_TRUE(files().empty());
    }
}

} // namespace
