// Makes the calling process, and every program it then runs, meet a
// filesystem that refuses O_TMPFILE: each open or openat asking for one
// fails with `error` (EOPNOTSUPP as on such a filesystem, EISDIR as on a
// kernel that predates it). Done by a seccomp filter, which needs neither a
// mount nor a shim library, and holds under strace and the sanitizers alike.
#pragma once

// False when the filter cannot be installed or does not take effect.
bool refuse_tmpfile(int error);
