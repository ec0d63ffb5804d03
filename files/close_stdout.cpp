#include "files/close_stdout.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdio_ext.h>
#include <unistd.h>

static const char *program_name = "";

// A stdout closed from the start (`>&-`) is no error while nothing was
// written to it; any failed or unfinished write is.
static void close_stdout()
{
    const bool pending = __fpending(stdout) != 0;
    const bool failed_before = ferror(stdout) != 0;
    errno = 0;
    const bool close_failed = fclose(stdout) != 0;
    const int close_errno = errno;
    if (failed_before || (close_failed && (pending || close_errno != EBADF))) {
        if (close_failed && close_errno != 0)
            fprintf(stderr, "%s: write error on standard output: %s\n", program_name, strerror(close_errno));
        else
            fprintf(stderr, "%s: write error on standard output\n", program_name);
        _exit(1);
    }
}

void close_stdout_at_exit(const char *program)
{
    program_name = program;
    // Room for all of --help, so that its one write happens at the close,
    // where the error is caught with its reason.
    static char buffer[1 << 16];
    setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    atexit(close_stdout);
}
