// The window: opens the display, then draws each page, shows it and waits
// for the user.
#include "drawing/colours.h"
#include "drawing/page.h"
#include "raster/raster.h"
#include "window/wait.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static void report(const char *step)
{
    fprintf(stderr, "tree-gallery: %s failed: %s\n", step, SDL_GetError());
}

// Shows the drawn page whole and returns once the user moves on; false after
// reporting a failure.
static bool show_page(int page)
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
    return false;
}

int main(int, char **)
{
    prefer_a_window_system();
    hold_display();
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
    prepare_wait_for_key();
    if (!map_colours()) {
        fprintf(stderr, "tree-gallery: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    int status = 0;
    for (int page = 1; page <= page_total && status == 0; ++page) {
        if (!draw_page(page)) {
            fprintf(stderr, "tree-gallery: cannot draw page %d: %s\n", page, SDL_GetError());
            status = 1;
        } else if (!show_page(page)) {
            status = 1;
        }
    }
    // Called here rather than from atexit: if the X server goes away, Xlib
    // exits from its error handler, and SDL_Quit (over sdl12-compat) would
    // then wait on the dead connection forever, spinning.
    SDL_Quit();
    // exit, not return: in the browser the waits have unwound main's stack
    // long before this, and a return value would reach no one.
    exit(status);
}
