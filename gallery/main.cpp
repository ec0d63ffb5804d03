// The window: opens the display, shows each page and waits for the user.
#include "gallery.h"
#include "no_display.h"
#include "raster/raster.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static void report(const char *step)
{
    fprintf(stderr, "tree-gallery: %s failed: %s\n", step, SDL_GetError());
}

// The X connection under SDL's X11 driver; null under any other driver,
// where SDL_WaitEvent alone waits.
static Display *x_display;

static void find_x_connection()
{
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
static bool wait_for_key()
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
            report("SDL_WaitEvent");
            return false;
        }
        if (event.type == SDL_KEYDOWN || event.type == SDL_QUIT)
            return true;
    }
}

bool show_page(int page)
{
    SDL_WM_SetCaption(page_title(page).c_str(), nullptr);
    if (SDL_Flip(screen) != 0) {
        report("SDL_Flip");
        return false;
    }
    return wait_for_key();
}

// Without a window system, classic SDL 1.2 falls back to drawing ASCII art
// on the terminal and sdl12-compat to an invisible off-screen driver; the
// gallery wants a window or a clear failure. An explicit SDL_VIDEODRIVER wins.
static bool driver_chosen_by_user;

static void prefer_a_window_system()
{
    // An empty variable names no driver; SDL2 would take it as a choice.
    const char *chosen = getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen == '\0')
        unsetenv("SDL_VIDEODRIVER");
    driver_chosen_by_user = getenv("SDL_VIDEODRIVER") != nullptr;
    const SDL_version *linked = SDL_Linked_Version();
    // Classic SDL is older than 1.2.50; on Linux its one windowed driver is x11.
    if (!driver_chosen_by_user && linked->major == 1 && linked->minor == 2 && linked->patch < 50)
        setenv("SDL_VIDEODRIVER", "x11", 0);
}

static bool has_a_window_system()
{
    char name[32];
    if (driver_chosen_by_user || !SDL_VideoDriverName(name, sizeof name))
        return true;
    if (strcmp(name, "offscreen") != 0 && strcmp(name, "dummy") != 0)
        return true;
    SDL_SetError("no window system to open a window on (video driver '%s')", name);
    return false;
}

int main(int, char **)
{
    prefer_a_window_system();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        driver_chosen_by_user ? report("SDL_Init") : report_no_display();
        return 1;
    }
    if (!has_a_window_system()) {
        report_no_display();
        SDL_Quit();
        return 1;
    }
    // SDL turns SIGINT and SIGTERM into quit events, which would only turn the
    // page; Ctrl-C and kill should end the program.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);

    screen = SDL_SetVideoMode(screen_width, screen_height, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (!screen) {
        report("SDL_SetVideoMode");
        SDL_Quit();
        return 1;
    }
    find_x_connection();
    if (!map_colours()) {
        fprintf(stderr, "tree-gallery: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    const int status = run_gallery();
    // Called here rather than from atexit: if the X server goes away, Xlib
    // exits from its error handler, and SDL_Quit (over sdl12-compat) would
    // then wait on the dead connection forever, spinning.
    SDL_Quit();
    return status;
}
