// The window program with no display to open a window on: it must say so in
// one line, name what to use instead, and exit 1 at once.
#include "temporary_folder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string gallery = TREE_GALLERY;
const std::string instead = "; tree-gallery-export writes the pages without one";

class NoDisplayTest : public TemporaryFolderTest {
protected:
    NoDisplayTest() : TemporaryFolderTest("no_display_test") {}

    // Runs the gallery with `environment` changed ("NAME=value" sets, "NAME"
    // unsets); its stdout and stderr go to files in `dir`. The wait status,
    // or -1 when it was still running after 5 s (it is killed then).
    int run(const std::vector<std::string> &environment) const
    {
        const pid_t pid = fork();
        if (pid == 0) {
            for (const std::string &change : environment) {
                const size_t equals = change.find('=');
                if (equals == std::string::npos)
                    unsetenv(change.c_str());
                else
                    setenv(change.substr(0, equals).c_str(), change.substr(equals + 1).c_str(), 1);
            }
            const int out = open((dir + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = open((dir + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
                _exit(126);
            execl(gallery.c_str(), gallery.c_str(), static_cast<char *>(nullptr));
            _exit(127);
        }
        int status = 0;
        for (int waited_ms = 0; waited_ms < 5000; waited_ms += 10) {
            if (waitpid(pid, &status, WNOHANG) == pid)
                return status;
            usleep(10000);
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
};

// A display number that nothing serves: no X socket under that number.
std::string unused_display()
{
    for (int n = 99;; ++n) {
        struct stat info;
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (stat(socket.c_str(), &info) != 0 && errno == ENOENT)
            return ":" + std::to_string(n);
    }
}

TEST_F(NoDisplayTest, SaysWhatIsMissingAndWhatToUseInstead)
{
    const std::string nowhere = unused_display();
    const struct {
        std::vector<std::string> environment;
        std::string message;
    } cases[] = {
        {{"DISPLAY", "SDL_VIDEODRIVER"}, "tree-gallery: no display to open a window on (DISPLAY is not set)" + instead},
        {{"DISPLAY=", "SDL_VIDEODRIVER"}, "tree-gallery: no display to open a window on (DISPLAY is empty)" + instead},
        {{"DISPLAY", "SDL_VIDEODRIVER="}, "tree-gallery: no display to open a window on (DISPLAY is not set)" + instead},
        {{"DISPLAY=" + nowhere, "SDL_VIDEODRIVER"},
         "tree-gallery: no display to open a window on (DISPLAY '" + nowhere + "' cannot be opened)" + instead},
        // Shown as an argument is, so that no escape sequence reaches the
        // terminal.
        {{"DISPLAY=\033[31mX\033[0m" + nowhere, "SDL_VIDEODRIVER"},
         "tree-gallery: no display to open a window on (DISPLAY '\\033[31mX\\033[0m" + nowhere +
             "' cannot be opened)" + instead},
    };
    // sdl12-compat (1.2.50 and later) runs over SDL2, whose video drivers
    // may print a line of their own first; classic SDL 1.2 prints nothing.
    const SDL_version *linked = SDL_Linked_Version();
    const bool compat = linked->major == 1 && linked->minor == 2 && linked->patch >= 50;
    for (const auto &c : cases) {
        std::string shown;
        for (const std::string &change : c.environment)
            shown += " " + change;
        SCOPED_TRACE(shown);
        const int status = run(c.environment);
        ASSERT_NE(status, -1) << "still running after 5 s";
        ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(read_text(dir + "/out"), "");
        const std::string err = read_text(dir + "/err");
        const std::vector<std::string> lines = lines_of(err);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(err.back(), '\n');
        EXPECT_EQ(lines.back(), c.message);
        EXPECT_EQ(err.find('\033'), std::string::npos) << "an escape byte reached the terminal";
        if (compat) {
            for (size_t k = 0; k + 1 < lines.size(); ++k)
                EXPECT_NE(lines[k].rfind("tree-gallery", 0), 0u) << "a second line of the program's: " << lines[k];
        } else {
            EXPECT_EQ(lines.size(), 1u) << err;
        }
    }
}

} // namespace
