// How far a long export has come: one line on stderr ("pages 812 of 1589",
// "trees 51380224 of 100000000"),
// rewritten in place and cleared at the end, once the work has taken more
// than a second, and only where stderr is a terminal.
#pragma once

// Whether the line may be shown at all (--quiet says no); asked before start.
void allow_progress(bool allowed);

// The work of `total` pages (or other things, named by `unit`: "trees")
// starts now.
void start_progress(int total, const char *unit = "pages");

// `done` of them are finished; from any thread, as often as wished: the line
// is rewritten a few times a second at most.
void show_progress(int done);

// The work is over: the line, if shown, is cleared, so that what follows
// (an error line, the shell's prompt) starts at the left.
void end_progress();
