// How the export tool makes its files: never a half-written page or a stray
// temporary, whatever kills it; data on disk before the name; replacements
// that swap the name without following it; failed writes to stdout reported.
#include "png_read.h"
#include "refuse_tmpfile.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

const std::string tool = EXPORT_TOOL;
const std::string strace = STRACE;

// Test-only knobs of the tool's file module (tools/atomic_file.cpp).
const std::string named_temporary = "TREE_GALLERY_TEST_NAMED_TEMPORARY=1";
const std::string stop_at_file_2 = "TREE_GALLERY_TEST_STOP_AT_FILE=2";

// How a file is made: unnamed (O_TMPFILE); under a temporary name because the
// knob asks for it; or because the filesystem refuses O_TMPFILE (made to,
// here, by a seccomp filter).
enum class way { unnamed, named, refused };

const char *way_name(way w)
{
    return w == way::unnamed ? ", unnamed file" : w == way::named ? ", named temporary" : ", O_TMPFILE refused";
}

// ".tree-gallery-export.4211.Xa81Qz0b9Kp3": the tool's temporary names, its
// process id and twelve random letters and digits.
bool is_temporary(const std::string &name)
{
    const std::string prefix = ".tree-gallery-export.";
    const size_t dot = name.find('.', prefix.size());
    return name.compare(0, prefix.size(), prefix) == 0 && dot != std::string::npos && dot > prefix.size() &&
           std::all_of(name.begin() + prefix.size(), name.begin() + dot, [](char c) { return isdigit(c) != 0; }) &&
           name.size() == dot + 13 &&
           std::all_of(name.begin() + dot + 1, name.end(), [](char c) { return isalnum(c) != 0; });
}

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

    // Starts `command` with extra NAME=VALUE settings, and the catchable
    // signals at their defaults whatever this test inherited (a shell
    // without job control starts it with SIGINT ignored, which the tool
    // rightly leaves so); stdout goes to `stdout_path`, stderr to root/err.
    // `w` says how its files are to be made.
    pid_t start(const std::vector<std::string> &command, const std::vector<std::string> &environment,
                way w = way::unnamed, const std::string &stdout_path = "/dev/null")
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
            sigset_t catchable;
            sigemptyset(&catchable);
            for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
                signal(signal_number, SIG_DFL);
                sigaddset(&catchable, signal_number);
            }
            sigprocmask(SIG_UNBLOCK, &catchable, nullptr);
            for (const std::string &setting : environment)
                putenv(const_cast<char *>(setting.c_str()));
            if (w == way::named)
                putenv(const_cast<char *>(named_temporary.c_str()));
            if (w == way::refused && !refuse_tmpfile(EOPNOTSUPP))
                _exit(125);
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
        way w;
    } cases[] = {{SIGTERM, way::unnamed}, {SIGINT, way::unnamed}, {SIGHUP, way::unnamed},
                 {SIGKILL, way::unnamed}, {SIGTERM, way::named},  {SIGINT, way::named},
                 {SIGHUP, way::named},    {SIGTERM, way::refused}, {SIGINT, way::refused}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal_number)) + way_name(c.w));
        fs::remove_all(out);
        fs::create_directory(out);
        const pid_t pid = start({tool, "--out", out, "--scale", "8"}, {stop_at_file_2}, c.w);
        int status = wait_for(pid, WUNTRACED);
        ASSERT_TRUE(WIFSTOPPED(status)) << "the tool did not stop at its second file; stderr: " << err();

        // The second file is open now: under a temporary name, or under none
        // at all. Pages finished before (page 1, as the tool works today) are
        // there and must stay.
        std::vector<std::string> pages_at_stop, temporaries;
        for (const std::string &name : files())
            (is_temporary(name) ? temporaries : pages_at_stop).push_back(name);
        EXPECT_EQ(temporaries.empty(), c.w == way::unnamed) << temporaries.size() << " temporaries";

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

// The first call from index `from` on among `names` whose line holds
// `text`, or -1.
long first_call(const std::vector<traced_call> &calls, const std::vector<std::string> &names,
                const std::string &text, size_t from = 0)
{
    for (size_t i = from; i < calls.size(); ++i)
        if (std::find(names.begin(), names.end(), calls[i].name) != names.end() &&
            calls[i].line.find(text) != std::string::npos)
            return static_cast<long>(i);
    return -1;
}

// Seen from the system calls: the file's data is synced before any call
// gives it its name, whether the name is new or replaces a file, a symlink
// included (replaced, not followed), and the folder is synced after it, so
// that the name too outlives a crash. The file gets the mode a plain create
// would, 0666 less the umask.
TEST_F(ExportFilesTest, DataIsOnDiskBeforeTheNameAppears)
{
    if (strace.empty() || strace.find("NOTFOUND") != std::string::npos)
        FAIL() << "strace is needed for this test (the ./test script installs it)";
    const std::string victim = root + "/victim";
    const struct {
        std::string before;   // what is under page-1.png beforehand
        way w;
    } cases[] = {{"", way::unnamed}, {"file", way::unnamed}, {"symlink", way::unnamed},
                 {"", way::named},   {"file", way::named},   {"symlink", way::named},
                 {"", way::refused}, {"file", way::refused}};
    const mode_t old_mask = umask(027);
    for (const auto &c : cases) {
        SCOPED_TRACE("page-1.png before: " + (c.before.empty() ? "none" : c.before) + way_name(c.w));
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
        const std::vector<std::string> environment = {
            "ASAN_OPTIONS=" + std::string(asan_options ? asan_options : "") + ":detect_leaks=0"};
        // -y: each descriptor shown with its path, "fsync(5</tmp/x/out>)".
        const pid_t pid = start({strace, "-f", "-qq", "-y", "-o", log_path, "-e",
                                 "trace=openat,open,fsync,fdatasync,link,linkat,rename,renameat,renameat2",
                                 tool, "--out", out, "--page", "1"},
                                environment, c.w);
        const int status = wait_for(pid, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "; " << err();

        const std::vector<traced_call> calls = read_trace(log_path);
        const std::string trace = read_text(log_path);
        // The file's descriptor, from the call that made it.
        const long made = first_call(calls, {"openat", "open"},
                                     c.w == way::unnamed ? "O_TMPFILE" : "\".tree-gallery-export.");
        ASSERT_GE(made, 0) << trace;
        const std::string result = calls[made].line.substr(calls[made].line.rfind("= ") + 2);
        const std::string fd = result.substr(0, result.find_first_not_of("0123456789"));
        ASSERT_FALSE(fd.empty()) << calls[made].line;
        const long synced = first_call(calls, {"fsync", "fdatasync"}, "(" + fd + "<");
        const long named = first_call(calls, {"link", "linkat", "rename", "renameat", "renameat2"}, "page-1.png");
        ASSERT_GE(synced, 0) << "no fsync of the file (descriptor " << fd << "):\n" << trace;
        ASSERT_GE(named, 0) << trace;
        EXPECT_LT(synced, named) << "named before its data was synced:\n" << trace;
        const long folder_synced =
            first_call(calls, {"fsync", "fdatasync"}, "<" + fs::canonical(out).string() + ">)", named + 1);
        EXPECT_GE(folder_synced, 0) << "no fsync of the folder after the name appeared:\n" << trace;
        if (c.w == way::refused) {
            EXPECT_GE(first_call(calls, {"openat", "open"}, "O_TMPFILE"), 0) << "O_TMPFILE never tried:\n" << trace;
        }

        EXPECT_EQ(files(), std::vector<std::string>{"page-1.png"});
        EXPECT_FALSE(fs::is_symlink(out + "/page-1.png"));
        EXPECT_EQ(read_png(out + "/page-1.png").error, "");
        EXPECT_EQ(read_text(victim), "not a page");
        EXPECT_EQ(fs::status(out + "/page-1.png").permissions(), fs::perms(0640));
    }
    umask(old_mask);
}

// Injected by strace, a SIGKILL at the rename that puts a finished file over
// an existing one leaves its temporary (linked to the unnamed file, or the
// named one); the next run into that folder, whatever it writes, removes it
// and nothing else.
TEST_F(ExportFilesTest, AKillBeforeTheRenameLeavesNothingAfterTheNextRun)
{
    if (strace.empty() || strace.find("NOTFOUND") != std::string::npos)
        FAIL() << "strace is needed for this test (the ./test script installs it)";
    const struct {
        const char *what, *name;
        std::vector<std::string> args;
    } kinds[] = {{"a page", "page-1.png", {"--out", out, "--page", "1"}},
                 {"a PDF", "trees.pdf", {"--pdf", out + "/trees.pdf", "--page", "1"}},
                 {"a catalogue", "trees.csv", {"--catalogue", out + "/trees.csv"}}};
    // Names near the pattern that are not the tool's own.
    const std::vector<std::string> others = {".tree-gallery-export.abc", ".tree-gallery-export.Xa81Qz7",
                                             "tree-gallery-export.Xa81Qz"};
    const char *asan_options = getenv("ASAN_OPTIONS");
    const std::vector<std::string> environment = {
        "ASAN_OPTIONS=" + std::string(asan_options ? asan_options : "") + ":detect_leaks=0"};
    for (const auto &kind : kinds)
        for (const way w : {way::unnamed, way::named}) {
            SCOPED_TRACE(kind.what + std::string(way_name(w)));
            fs::remove_all(out);
            fs::create_directory(out);
            std::ofstream(out + "/" + kind.name) << "older file";
            for (const std::string &name : others)
                std::ofstream(out + "/" + name) << "not the tool's";
            std::vector<std::string> command = {strace, "-f", "-qq", "-o", "/dev/null", "-e",
                                                "trace=renameat,renameat2", "-e",
                                                "inject=renameat,renameat2:signal=SIGKILL", tool};
            command.insert(command.end(), kind.args.begin(), kind.args.end());
            wait_for(start(command, environment, w), 0);
            std::vector<std::string> temporaries;
            for (const std::string &name : files())
                if (is_temporary(name))
                    temporaries.push_back(name);
            ASSERT_EQ(temporaries.size(), 1u) << "the kill did not come between the link and the rename; "
                                              << err();
            EXPECT_EQ(read_text(out + "/" + kind.name), "older file");

            const int status = wait_for(start({tool, "--out", out, "--page", "2"}, {}), 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "; " << err();
            std::vector<std::string> expected = {kind.name, "page-2.png"};
            expected.insert(expected.end(), others.begin(), others.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(files(), expected);
        }
}

// The sweep removes a temporary only when it is provably one the tool made
// and abandoned. Look-alikes survive an export into their folder: files of
// the right name made by hand (small, 50 MB, mode 444, dated 2020, the
// older six-letter pattern), a symlink of that name, and temporaries truly
// left by a killed run but since changed by someone: another owner's, mode
// 444, dated 2020, hard-linked. The one left untouched is removed.
TEST_F(ExportFilesTest, TheSweepRemovesOnlyItsOwnAbandonedTemporaries)
{
    if (strace.empty() || strace.find("NOTFOUND") != std::string::npos)
        FAIL() << "strace is needed for this test (the ./test script installs it)";
    const char *asan_options = getenv("ASAN_OPTIONS");
    const std::vector<std::string> environment = {
        "ASAN_OPTIONS=" + std::string(asan_options ? asan_options : "") + ":detect_leaks=0"};
    // A run killed at the rename over an existing page, each in a folder of
    // its own (a run into `out` would sweep the others), its temporary then
    // moved into `out` under its own name.
    int abandoned = 0;
    const auto abandon = [&] {
        const std::string folder = root + "/killed-" + std::to_string(++abandoned);
        fs::create_directory(folder);
        std::ofstream(folder + "/page-1.png") << "older page";
        wait_for(start({strace, "-f", "-qq", "-o", "/dev/null", "-e", "trace=renameat,renameat2", "-e",
                        "inject=renameat,renameat2:signal=SIGKILL", tool, "--out", folder, "--page", "1"},
                       environment),
                 0);
        for (const std::string &name : file_names(folder))
            if (is_temporary(name)) {
                fs::rename(folder + "/" + name, out + "/" + name);
                return name;
            }
        ADD_FAILURE() << "the kill did not come between the link and the rename; " << err();
        return std::string();
    };
    // The name of a process that has ended.
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    waitpid(ended, nullptr, 0);
    const std::string by_hand = ".tree-gallery-export." + std::to_string(ended) + ".";
    const auto make_by_hand = [&](const std::string &name) {
        std::ofstream(out + "/" + name) << "user data";
        return name;
    };
    const auto date_2020 = [&](const std::string &name) {
        const timespec times[2] = {{1577880000, 0}, {1577880000, 0}};   // 2020-01-01
        EXPECT_EQ(utimensat(AT_FDCWD, (out + "/" + name).c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
        return name;
    };
    const auto mode_444 = [&](const std::string &name) {
        EXPECT_EQ(chmod((out + "/" + name).c_str(), 0444), 0);
        return name;
    };

    std::vector<std::string> survivors = {
        make_by_hand(by_hand + "Xa81Qz0b9Kp3"), make_by_hand(".tree-gallery-export.ABCDEF"),
        mode_444(make_by_hand(by_hand + "ReadOnly0444")), date_2020(make_by_hand(by_hand + "Dated2020Jan")),
        mode_444(abandon()), date_2020(abandon())};
    const std::string large = make_by_hand(by_hand + "FiftyMBytes0");
    fs::resize_file(out + "/" + large, 50u << 20);
    survivors.push_back(large);
    std::ofstream(root + "/elsewhere") << "user data";
    const std::string link_name = by_hand + "SymbolicLink";
    fs::create_symlink(root + "/elsewhere", out + "/" + link_name);
    survivors.push_back(link_name);
    const std::string linked = abandon();
    fs::create_hard_link(out + "/" + linked, root + "/second-name");
    survivors.push_back(linked);
    if (geteuid() == 0) {
        const std::string owned = abandon();
        ASSERT_EQ(lchown((out + "/" + owned).c_str(), 65534, 65534), 0) << strerror(errno);
        survivors.push_back(owned);
    } else {
        std::cout << "not root: another owner's temporary is not tried\n";
    }
    const std::string left = abandon();
    ASSERT_FALSE(HasFailure());

    std::map<std::string, std::string> before;
    for (const std::string &name : survivors)
        before[name] = read_text(out + "/" + name);
    const int status = wait_for(start({tool, "--out", out, "--page", "2"}, {}), 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "; " << err();
    EXPECT_EQ(err(), "");
    std::vector<std::string> expected = survivors;
    expected.push_back("page-2.png");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files(), expected) << "the untouched temporary " << left << " should be gone, and no other";
    for (const std::string &name : survivors)
        EXPECT_EQ(read_text(out + "/" + name), before[name]) << name << " changed";
}

// Two runs into one folder at once, over existing pages: neither takes the
// other's temporary for a stray. The first one waits, its temporary named,
// while the second runs from start to end: stopped at its second file (a
// named temporary), or held by strace just before the rename of an unnamed
// file's temporary over the page.
TEST_F(ExportFilesTest, TwoRunsIntoOneFolderKeepEachOthersTemporaries)
{
    if (strace.empty() || strace.find("NOTFOUND") != std::string::npos)
        FAIL() << "strace is needed for this test (the ./test script installs it)";
    const auto temporaries = [&] {
        std::vector<std::string> found;
        for (const std::string &name : files())
            if (is_temporary(name))
                found.push_back(name);
        return found;
    };
    for (const way w : {way::named, way::unnamed}) {
        SCOPED_TRACE(way_name(w));
        fs::remove_all(out);
        fs::create_directory(out);
        ASSERT_EQ(wait_for(start({tool, "--out", out}, {}), 0), 0) << err();
        pid_t first;
        if (w == way::named) {
            first = start({tool, "--out", out}, {stop_at_file_2}, w);
            ASSERT_TRUE(WIFSTOPPED(wait_for(first, WUNTRACED))) << "it did not stop at its second file; " << err();
        } else {
            // LeakSanitizer cannot work under ptrace.
            const char *asan_options = getenv("ASAN_OPTIONS");
            first = start({strace, "-f", "-qq", "-o", "/dev/null", "-e", "trace=renameat,renameat2", "-e",
                           "inject=renameat,renameat2:delay_enter=4000000", tool, "--out", out, "--page", "1"},
                          {"ASAN_OPTIONS=" + std::string(asan_options ? asan_options : "") + ":detect_leaks=0"}, w);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (temporaries().empty() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const std::vector<std::string> held = temporaries();
        ASSERT_FALSE(held.empty()) << err();

        const int second = wait_for(start({tool, "--out", out}, {}), 0);
        EXPECT_TRUE(WIFEXITED(second) && WEXITSTATUS(second) == 0) << "the second run: status " << second;
        int status;
        if (waitpid(first, &status, WNOHANG) == 0) {
            EXPECT_EQ(temporaries(), held) << "the second run removed the first one's temporaries";
        }
        kill(first, SIGCONT);
        status = wait_for(first, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first run: status " << status << "; "
                                                                    << err();
        EXPECT_EQ(files().size(), 8u);
        expect_only_complete_pages(1);
    }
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
        const pid_t pid = start(command, {}, way::unnamed, "/dev/full");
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
