#include "export/progress.h"

#include <cstdio>
#include <string>
#include <sys/ioctl.h>

typedef std::chrono::steady_clock clock_type;

void start_progress(progress_line &line, int total, const char *unit)
{
    line.unit = unit;
    line.on_terminal = line.allowed && isatty(line.fd);
    line.total = total;
    line.started = clock_type::now();
    line.shown = false;
}

// The columns a line may fill without wrapping: one fewer than the
// terminal's, since a character in the last column leaves some terminals
// waiting to wrap. -1 when the terminal does not say.
static long usable_columns(int fd)
{
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0)
        return -1;
    return size.ws_col - 1L;
}

// Everything of a line goes out at once, so that no half line is seen.
static void put(int fd, const std::string &text)
{
    for (size_t at = 0; at < text.size();) {
        const ssize_t n = write(fd, text.data() + at, text.size() - at);
        if (n <= 0)
            return;   // a terminal gone: the export goes on without its line
        at += static_cast<size_t>(n);
    }
}

void show_progress(progress_line &line, int done)
{
    if (!line.on_terminal)
        return;
    const clock_type::time_point now = clock_type::now();
    if (now - line.started < line.quiet_start)
        return;
    // A worker that finds another printing goes on with its work.
    std::unique_lock<std::mutex> hold(line.showing, std::try_to_lock);
    if (!hold.owns_lock() || (line.shown && now - line.last_shown < line.between_lines))
        return;
    std::string text = line.unit + (" " + std::to_string(done)) + " of " + std::to_string(line.total);
    const long columns = usable_columns(line.fd);
    if (columns >= 0 && text.size() > static_cast<size_t>(columns))
        text.resize(static_cast<size_t>(columns));
    // \r back to the line's start; \033[K clears what a longer line left.
    put(line.fd, "\r" + text + "\033[K");
    line.last_shown = now;
    line.shown = true;
}

void end_progress(progress_line &line)
{
    std::lock_guard<std::mutex> hold(line.showing);
    if (line.shown)
        put(line.fd, "\r\033[K");
    line.shown = false;
    line.on_terminal = false;
}
