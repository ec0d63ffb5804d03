// The progress line on a pseudo-terminal of a given width: cut so that it
// never wraps, cut again when the terminal is resized, and cleared at the end.
#include "export/progress.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <sys/ioctl.h>

namespace {

void set_columns(const terminal_pair &t, int columns)
{
    winsize size{};
    size.ws_row = 24;
    size.ws_col = static_cast<unsigned short>(columns);
    ASSERT_EQ(ioctl(t.held, TIOCSWINSZ, &size), 0);
}

std::string read_all_of(const terminal_pair &t)
{
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(t.master, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    return text;
}

// A line shown at once and as often as asked, on the terminal's end.
void start_at_once(progress_line &line, const terminal_pair &t, int total, const char *unit = "pages")
{
    line.fd = t.held;
    line.quiet_start = line.between_lines = std::chrono::steady_clock::duration::zero();
    start_progress(line, total, unit);
}

TEST(ProgressLine, CutToOneColumnFewerThanTheTerminalHas)
{
    const struct {
        int columns;
        std::string shown;
    } cases[] = {
        {80, "pages 812 of 1589"},
        {18, "pages 812 of 1589"},   // seventeen columns and the cursor after them
        {17, "pages 812 of 158"},
        {12, "pages 812 o"},
        {2, "p"},
        {1, ""},
        {0, "pages 812 of 1589"},   // a terminal that does not say its width
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.columns);
        terminal_pair t = open_terminal(true);
        ASSERT_GE(t.held, 0);
        set_columns(t, c.columns);
        progress_line line;
        start_at_once(line, t, 1589);
        show_progress(line, 812);
        end_progress(line);
        EXPECT_EQ(read_all_of(t), "\r" + c.shown + "\033[K\r\033[K");
        close_terminal(t);
    }
}

// Counting trees names them in place of pages.
TEST(ProgressLine, NamesWhatItCounts)
{
    terminal_pair t = open_terminal(true);
    ASSERT_GE(t.held, 0);
    set_columns(t, 80);
    progress_line line;
    start_at_once(line, t, 100000000, "trees");
    show_progress(line, 65536);
    end_progress(line);
    EXPECT_EQ(read_all_of(t), "\rtrees 65536 of 100000000\033[K\r\033[K");
    close_terminal(t);
}

// A resize (SIGWINCH) takes effect from the next line on.
TEST(ProgressLine, FollowsTheTerminalAsItIsResized)
{
    terminal_pair t = open_terminal(true);
    ASSERT_GE(t.held, 0);
    progress_line line;
    set_columns(t, 40);
    start_at_once(line, t, 1589);
    show_progress(line, 10);
    EXPECT_EQ(read_all_of(t), "\rpages 10 of 1589\033[K");
    set_columns(t, 12);
    show_progress(line, 11);
    EXPECT_EQ(read_all_of(t), "\rpages 11 of\033[K");
    set_columns(t, 8);
    show_progress(line, 12);
    end_progress(line);
    EXPECT_EQ(read_all_of(t), "\rpages 1\033[K\r\033[K");
    close_terminal(t);
}

TEST(ProgressLine, NothingWhereItIsNotAllowedOrNotATerminal)
{
    terminal_pair t = open_terminal(true);
    ASSERT_GE(t.held, 0);
    progress_line quiet;
    quiet.allowed = false;
    start_at_once(quiet, t, 8);
    show_progress(quiet, 1);
    end_progress(quiet);
    EXPECT_EQ(read_all_of(t), "");

    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    progress_line piped;
    piped.fd = pipe_ends[1];
    piped.quiet_start = std::chrono::steady_clock::duration::zero();
    start_progress(piped, 8);
    show_progress(piped, 1);
    end_progress(piped);
    close(pipe_ends[1]);
    char byte;
    EXPECT_EQ(read(pipe_ends[0], &byte, 1), 0);
    close(pipe_ends[0]);
    close_terminal(t);
}

} // namespace
