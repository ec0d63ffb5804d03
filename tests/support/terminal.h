// A pseudo-terminal to hand a tool as its standard output or error.
#pragma once

#include <string>

// The master end, which the test reads without blocking, and the terminal
// end, held open here so that the master reads what is left, not EIO, once
// the tool has closed its own.
struct terminal_pair {
    int master = -1, held = -1;
    std::string name;   // the terminal's path, /dev/pts/N
};

// A new pseudo-terminal; held < 0 when none can be made. Raw, the bytes
// arrive as written; otherwise the line discipline's defaults apply.
terminal_pair open_terminal(bool raw);
void close_terminal(terminal_pair &t);
