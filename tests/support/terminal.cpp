/*
 * Opens both ends of a pseudo-terminal and closes them again. When a step fails, `held` stays or
 * becomes -1 but `master` may be open, so the pair still has to go to close_terminal.
 */
#include "terminal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

terminal_pair open_terminal(bool raw)
{
    terminal_pair t;
    t.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (t.master < 0 || grantpt(t.master) != 0 || unlockpt(t.master) != 0)
        return t;
    t.name = ptsname(t.master);
    t.held = open(t.name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings{};
    if (t.held >= 0 && raw &&
        (tcgetattr(t.held, &settings) != 0 || (cfmakeraw(&settings), tcsetattr(t.held, TCSANOW, &settings)) != 0)) {
        close(t.held);
        t.held = -1;
    }
    fcntl(t.master, F_SETFL, O_NONBLOCK);
    return t;
}

void close_terminal(terminal_pair &t)
{
    if (t.held >= 0)
        close(t.held);
    if (t.master >= 0)
        close(t.master);
    // With both ends back at -1, a second call closes nothing.
    t.held = t.master = -1;
}
