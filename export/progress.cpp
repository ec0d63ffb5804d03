#include "export/progress.h"

#include <chrono>
#include <cstdio>
#include <mutex>
#include <unistd.h>

typedef std::chrono::steady_clock clock_type;

// Long enough that short exports stay silent; often enough to look alive.
constexpr auto quiet_start = std::chrono::seconds(1);
constexpr auto between_lines = std::chrono::milliseconds(100);

static bool allowed = true;
static bool on_terminal;
static int total_pages;
static const char *unit_name = "pages";
static clock_type::time_point started, last_shown;
static bool shown;
static std::mutex showing;

void allow_progress(bool allow)
{
    allowed = allow;
}

void start_progress(int total, const char *unit)
{
    unit_name = unit;
    on_terminal = allowed && isatty(STDERR_FILENO);
    total_pages = total;
    started = clock_type::now();
    shown = false;
}

void show_progress(int done)
{
    if (!on_terminal)
        return;
    const clock_type::time_point now = clock_type::now();
    if (now - started < quiet_start)
        return;
    // A worker that finds another printing goes on with its work.
    std::unique_lock<std::mutex> hold(showing, std::try_to_lock);
    if (!hold.owns_lock() || (shown && now - last_shown < between_lines))
        return;
    // \r back to the line's start; \033[K clears what a longer line left.
    fprintf(stderr, "\r%s %d of %d\033[K", unit_name, done, total_pages);
    fflush(stderr);
    last_shown = now;
    shown = true;
}

void end_progress()
{
    std::lock_guard<std::mutex> hold(showing);
    if (shown) {
        fputs("\r\033[K", stderr);
        fflush(stderr);
    }
    shown = false;
    on_terminal = false;
}
