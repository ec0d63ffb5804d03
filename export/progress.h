// How far a long export has come: one line on a terminal ("pages 812 of
// 1589"), rewritten in place and cleared at the end, once the work has taken
// more than a second. The line is cut to the terminal's width, read again at
// every rewrite, so that it never wraps, however narrow the terminal is or
// becomes.
#pragma once

#include <chrono>
#include <mutex>
#include <unistd.h>

struct progress_line {
    bool allowed = true;      // --quiet says no
    int fd = STDERR_FILENO;   // shown only when this is a terminal
    // Long enough that short exports stay silent; often enough to look alive.
    std::chrono::steady_clock::duration quiet_start = std::chrono::seconds(1);
    std::chrono::steady_clock::duration between_lines = std::chrono::milliseconds(100);

    // While the work runs: `total` of what `unit` names ("pages", "trees").
    bool on_terminal = false;
    int total = 0;
    const char *unit = "pages";
    std::chrono::steady_clock::time_point started, last_shown;
    bool shown = false;
    std::mutex showing;
};

// The work of `total` pages, or of `total` of another unit, starts now.
void start_progress(progress_line &line, int total, const char *unit = "pages");

// `done` of them are finished; from any thread, as often as wished: the line
// is rewritten a few times a second at most.
void show_progress(progress_line &line, int done);

// The work is over: the line, if shown, is cleared, so that what follows
// (an error line, the shell's prompt) starts at the left.
void end_progress(progress_line &line);
