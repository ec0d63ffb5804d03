// Write errors on standard output (a full disk, a closed pipe's reader gone,
// /dev/full) surface only when its buffer is flushed at exit; this checks
// that last flush for every path that writes there.
#pragma once

// Registers an exit handler that closes stdout and, if any write to it
// failed, says so on stderr as `program: ...` and exits with status 1.
void close_stdout_at_exit(const char *program);
