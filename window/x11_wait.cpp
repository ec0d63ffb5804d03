// The desktop's wait for a key: sleeps on the X connection while a page is
// shown.
#include "window/wait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The X connection under SDL's X11 driver; null under any other driver,
// where SDL_WaitEvent alone waits.
static Display *x_display;

// Our own connection while SDL opens its display; null once SDL holds one.
static Display *held_display;

void hold_display()
{
    // Under any other driver SDL opens no X connection to keep alive.
    const char *driver = getenv("SDL_VIDEODRIVER");
    if (driver && strcmp(driver, "x11") != 0)
        return;
    held_display = XOpenDisplay(nullptr);
    // A server resetting as its last client leaves drops a connection made
    // in that moment, and serves one made a moment later; on a busy machine
    // the moment lasts longer. So a named display is tried a few more times,
    // 0.75 s in all, before SDL is left to find no display there.
    const char *display = getenv("DISPLAY");
    for (useconds_t pause = 50000; !held_display && display && *display && pause <= 400000; pause *= 2) {
        usleep(pause);
        held_display = XOpenDisplay(nullptr);
    }
}

void prepare_wait_for_key()
{
    if (held_display) {
        XCloseDisplay(held_display);
        held_display = nullptr;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) == 1 && info.subsystem == SDL_SYSWM_X11)
        x_display = info.info.x11.display;
}

static bool x_connection_readable(int timeout_ms)
{
    pollfd ready{ConnectionNumber(x_display), POLLIN, 0};
    return poll(&ready, 1, timeout_ms) > 0;
}

// SDL_WaitEvent polls every 10 ms: a page left open would wake the CPU 100
// times a second. So sleep in poll(2) on the X connection until the server
// sends something, and let SDL_WaitEvent take each event only once one is
// pending.
//
// Nothing is lost in the gap: SDL_PollEvent(NULL) pumps until Xlib's queue
// is empty and the socket has nothing to read, and nothing reads the
// connection between that and the poll, so anything Xlib already holds shows
// in QLength and anything later wakes the poll. Should a wake-up find no
// event while the socket is still readable (SDL left it unread), poll would
// spin; SDL_WaitEvent then waits this time.
bool wait_for_key()
{
    SDL_Event event;
    bool woken_for_nothing = false;
    for (;;) {
        if (x_display && !SDL_PollEvent(nullptr) && QLength(x_display) == 0 &&
            !(woken_for_nothing && x_connection_readable(0))) {
            woken_for_nothing = true;
            if (!x_connection_readable(-1) && errno != EINTR)
                x_display = nullptr;   // cannot poll here: SDL_WaitEvent from now on
            continue;
        }
        woken_for_nothing = false;
        if (!SDL_WaitEvent(&event)) {
            fprintf(stderr, "tree-gallery: SDL_WaitEvent failed: %s\n", SDL_GetError());
            return false;
        }
        if (event.type == SDL_KEYDOWN || event.type == SDL_QUIT)
            return true;
    }
}
