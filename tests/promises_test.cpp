// What the export tool promises about the places it runs in, seen from
// outside: standard output a terminal or closed, a hangup under nohup, and
// its progress line on a terminal only.
#include "temporary_folder.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <chrono>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string tool = EXPORT_TOOL;

class PromisesTest : public TemporaryFolderTest {
protected:
    PromisesTest() : TemporaryFolderTest("promises_test") {}

    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        err_path = dir + ".stderr";
    }

    void TearDown() override
    {
        unlink(err_path.c_str());
        TemporaryFolderTest::TearDown();
    }

    // Starts `argv` (found on PATH) in `dir`, stdin from /dev/null, stderr
    // into a file; `arrange` sets up the rest in the child before the exec.
    pid_t start(const std::vector<std::string> &argv, const std::function<void()> &arrange) const
    {
        std::vector<char *> words;
        for (const std::string &word : argv)
            words.push_back(const_cast<char *>(word.c_str()));
        words.push_back(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            const int in = open("/dev/null", O_RDONLY);
            const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (in < 0 || err < 0 || dup2(in, 0) < 0 || dup2(err, 2) < 0 || chdir(dir.c_str()) != 0)
                _exit(126);
            close(in);
            close(err);
            // As a shell started from a terminal would leave them, whatever
            // ctest was started with (under nohup, say).
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            for (const int signal_number : {SIGINT, SIGTERM, SIGHUP})
                signal(signal_number, SIG_DFL);
            arrange();
            execvp(words[0], words.data());
            _exit(127);
        }
        return pid;
    }

    // The wait status once the child ends (or stops, with WUNTRACED), doing
    // `meanwhile` every few milliseconds; after 20 s it is killed, and the
    // test fails rather than hangs.
    static int wait_for(pid_t pid, int options, const std::function<void()> &meanwhile = [] {})
    {
        for (int waited_ms = 0;; waited_ms += 5) {
            int status = 0;
            const pid_t done = waitpid(pid, &status, options | WNOHANG);
            if (done == pid)
                return status;
            if (done < 0 && errno != EINTR) {
                ADD_FAILURE() << "waitpid: " << strerror(errno);
                return -1;
            }
            meanwhile();
            if (waited_ms >= 20000) {
                ADD_FAILURE() << "the tool was still running after 20 s";
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            }
            usleep(5000);
        }
    }

    std::string err() const { return read_text(err_path); }

    std::string err_path;
};

int lines_in(const std::string &text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A PDF is binary: on a terminal it would be garbage and could set the
// terminal's modes. The tool refuses before writing a byte.
TEST_F(PromisesTest, PdfToATerminalIsRefused)
{
    terminal_pair pair = open_terminal(false);
    ASSERT_GE(pair.held, 0) << "no pseudo-terminal: " << strerror(errno);
    const std::string &terminal = pair.name;

    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--pdf", "-"}, {"--page", "2", "--pdf", "-"}, {"--pdf=-"}}) {
        SCOPED_TRACE(args.front() + " " + args.back());
        std::vector<std::string> argv = {tool};
        argv.insert(argv.end(), args.begin(), args.end());
        const pid_t pid = start(argv, [&] {
            const int fd = open(terminal.c_str(), O_RDWR | O_NOCTTY);
            if (fd < 0 || dup2(fd, 1) < 0)
                _exit(126);
        });
        // Whatever reaches the terminal is read at once, so a tool that
        // writes there cannot block on a full terminal.
        size_t shown = 0;
        const auto read_terminal = [&] {
            char buffer[4096];
            for (ssize_t n; (n = read(pair.master, buffer, sizeof buffer)) > 0;)
                shown += static_cast<size_t>(n);
        };
        const int status = wait_for(pid, 0, read_terminal);
        read_terminal();
        EXPECT_EQ(shown, 0u) << "bytes the tool wrote to the terminal";
        ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 1);
        const std::string message = err();
        EXPECT_EQ(lines_in(message), 1) << message;
        EXPECT_NE(message.find("terminal"), std::string::npos) << message;
        EXPECT_TRUE(files().empty());
    }
    close_terminal(pair);
}

// With standard output closed (`>&-`), what must write there fails with one
// line and status 1; what writes only files succeeds and writes them.
TEST_F(PromisesTest, StandardOutputClosed)
{
    const struct {
        std::vector<std::string> args;
        int status;
        std::vector<std::string> written;
    } cases[] = {
        {{"--help"}, 1, {}},
        {{"--version"}, 1, {}},
        {{"--catalogue", "-"}, 1, {}},
        {{"--pdf", "-", "--page", "1"}, 1, {}},
        {{"--page", "3", "--out", "."}, 0, {"page-3.png"}},
        {{}, 0, {"page-1.png", "page-2.png", "page-3.png", "page-4.png", "page-5.png", "page-6.png", "page-7.png",
                 "page-8.png"}},
        {{"--pdf", "h.pdf", "--page", "1"}, 0, {"h.pdf"}},
        {{"--catalogue", "t.csv", "--icon", "64", "i.png"}, 0, {"i.png", "t.csv"}},
    };
    for (const auto &c : cases) {
        std::string shown;
        for (const std::string &arg : c.args)
            shown += " " + arg;
        SCOPED_TRACE("tree-gallery-export" + shown + " >&-");
        fs::remove_all(dir);
        fs::create_directory(dir);
        std::vector<std::string> argv = {tool};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const int status = wait_for(start(argv, [] { close(1); }), 0);
        ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        const std::string message = err();
        EXPECT_EQ(lines_in(message), c.status == 0 ? 0 : 1) << message;
        if (c.status != 0) {
            EXPECT_NE(message.find("standard output"), std::string::npos) << message;
        }
        EXPECT_EQ(files(), c.written);
        for (const std::string &name : c.written)
            EXPECT_GT(fs::file_size(dir + "/" + name), 100u) << name;
    }
}

// nohup leaves SIGHUP ignored, and the export must keep it so: a hangup in
// the middle (at the second file, named or not) changes nothing, and the
// pages equal an undisturbed export's. Without nohup the same hangup ends
// it, which shows that the signal does arrive.
TEST_F(PromisesTest, AHangupUnderNohupIsIgnored)
{
    const std::string reference = dir + "/reference";
    fs::create_directory(reference);
    ASSERT_EQ(wait_for(start({tool, "--out", reference, "--scale", "2"}, [] {}), 0), 0) << err();
    const std::vector<std::string> pages = file_names(reference);
    ASSERT_EQ(pages.size(), 8u);

    const struct {
        bool nohup, named;
    } cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.nohup ? "nohup" : "no nohup") + (c.named ? ", named temporaries" : ""));
        const std::string out = dir + "/out";
        fs::remove_all(out);
        fs::create_directory(out);
        std::vector<std::string> argv = {tool, "--out", out, "--scale", "2"};
        if (c.nohup)
            argv.insert(argv.begin(), "nohup");
        const pid_t pid = start(argv, [&] {
            const int null = open("/dev/null", O_WRONLY);
            if (null < 0 || dup2(null, 1) < 0)
                _exit(126);
            setenv("TREE_GALLERY_TEST_STOP_AT_FILE", "2", 1);
            if (c.named)
                setenv("TREE_GALLERY_TEST_NAMED_TEMPORARY", "1", 1);
        });
        int status = wait_for(pid, WUNTRACED);
        ASSERT_TRUE(WIFSTOPPED(status)) << "the tool did not stop at its second file; stderr: " << err();
        kill(pid, SIGHUP);
        kill(pid, SIGCONT);
        status = wait_for(pid, 0);
        if (!c.nohup) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << "wait status " << status;
            continue;
        }
        ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status << "; stderr: " << err();
        EXPECT_EQ(WEXITSTATUS(status), 0) << err();
        EXPECT_EQ(err(), "");
        ASSERT_EQ(file_names(out), pages);
        for (const std::string &page : pages)
            EXPECT_TRUE(read_text(out + "/" + page) == read_text(reference + "/" + page)) << page << " differs";
    }
}

// An export of more than a second shows "pages K of N" on a terminal
// stderr, each line rewritten over the last with K going up, and clears it
// at the end: nothing is left on the terminal's line, no newline ever. With
// --quiet, or stderr a file, nothing. On a narrow terminal each line is cut
// short of its width, so it never wraps. However fast the machine, each run is
// made long: the tool stops itself at its first file, and is held stopped
// for longer than the quiet second before it goes on with every page.
TEST_F(PromisesTest, ProgressOnATerminalOnlyWhileALongExportRuns)
{
    terminal_pair terminal = open_terminal(false);
    ASSERT_GE(terminal.held, 0) << "no pseudo-terminal: " << strerror(errno);
    const struct {
        std::vector<std::string> args;
        bool err_on_terminal, shown;
        unsigned short columns;   // the terminal's width; 0: it says none
    } cases[] = {
        {{"--vertices", "7", "--pdf", "h.pdf"}, true, true, 0},
        {{"--vertices", "7", "--out", "."}, true, true, 80},
        {{"--vertices", "7", "--out", "."}, true, true, 12},
        {{"--vertices", "7", "--pdf", "h.pdf", "--quiet"}, true, false, 0},
        {{"-q", "--vertices", "7", "--out", "."}, true, false, 0},
        {{"--vertices", "7", "--pdf", "h.pdf"}, false, false, 0},
    };
    // Each line is "pages K of 102", or as much of it as fits.
    const std::regex line("\r(pages ([0-9]+)([^\r\033]*))\033\\[K");
    const std::string line_end = " of 102";
    for (const auto &c : cases) {
        std::string shown_args;
        for (const std::string &word : c.args)
            shown_args += " " + word;
        SCOPED_TRACE(shown_args + (c.err_on_terminal ? ", stderr a terminal" : ", stderr a file") + " of " +
                     std::to_string(c.columns) + " columns");
        winsize size{};
        size.ws_col = c.columns;
        size.ws_row = c.columns ? 24 : 0;
        ASSERT_EQ(ioctl(terminal.master, TIOCSWINSZ, &size), 0) << strerror(errno);
        fs::remove_all(dir);
        fs::create_directory(dir);
        std::vector<std::string> argv = {tool};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const auto started = std::chrono::steady_clock::now();
        const pid_t pid = start(argv, [&] {
            setenv("TREE_GALLERY_TEST_STOP_AT_FILE", "1", 1);
            if (!c.err_on_terminal)
                return;
            const int fd = open(terminal.name.c_str(), O_RDWR | O_NOCTTY);
            if (fd < 0 || dup2(fd, 2) < 0)
                _exit(126);
        });
        std::string shown;
        const auto read_terminal = [&] {
            char buffer[4096];
            for (ssize_t n; (n = read(terminal.master, buffer, sizeof buffer)) > 0;)
                shown.append(buffer, static_cast<size_t>(n));
        };
        int status = wait_for(pid, WUNTRACED, read_terminal);
        ASSERT_TRUE(WIFSTOPPED(status)) << "the tool did not stop at its first file; stderr: " << err();
        // A sleep lasts at least this long, however loaded the machine.
        usleep(1200000);
        kill(pid, SIGCONT);
        status = wait_for(pid, 0, read_terminal);
        read_terminal();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
        ASSERT_EQ(WEXITSTATUS(status), 0) << err();
        EXPECT_EQ(err(), "");
        if (!c.shown) {
            EXPECT_EQ(shown, "");
            continue;
        }
        const std::string clear = "\r\033[K";
        ASSERT_GE(shown.size(), clear.size()) << "nothing was shown";
        EXPECT_EQ(shown.substr(shown.size() - clear.size()), clear) << "the line is not cleared at the end";
        const std::string lines = shown.substr(0, shown.size() - clear.size());
        int last = 0, count = 0;
        size_t at = 0;
        for (std::sregex_iterator match(lines.begin(), lines.end(), line), end; match != end; ++match, ++count) {
            EXPECT_EQ(static_cast<size_t>(match->position()), at) << "between the lines: " << lines.substr(at);
            at = static_cast<size_t>(match->position() + match->length());
            const std::string text = (*match)[1], rest = (*match)[3];
            if (c.columns > 0) {
                EXPECT_LT(text.size(), c.columns) << "wider than the terminal, it wraps: " << text;
            }
            EXPECT_EQ(line_end.compare(0, rest.size(), rest), 0) << text;
            if (c.columns == 0 || c.columns > 20) {
                EXPECT_EQ(rest, line_end) << "cut short on a terminal wide enough: " << text;
            }
            const int done = std::stoi((*match)[2]);
            EXPECT_GE(done, last);
            EXPECT_LE(done, 102);
            last = done;
        }
        EXPECT_EQ(at, lines.size()) << "after the lines: " << lines.substr(at);
        EXPECT_GE(count, 1);
        // Shown only after the first second, and not more than a few times a second.
        EXPECT_LE(count, static_cast<int>(seconds * 10) + 1) << count << " lines in " << seconds << " s";
    }
    close_terminal(terminal);
}

} // namespace
