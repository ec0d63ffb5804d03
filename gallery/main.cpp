// The window: opens the display, shows each page and waits for the user.
#include "gallery.h"
#include "raster/raster.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

static void report(const char *step)
{
    fprintf(stderr, "tree-gallery: %s failed: %s\n", step, SDL_GetError());
}

// Any key or a close request moves on; everything else is read and dropped.
static bool wait_for_key()
{
    SDL_Event event;
    for (;;) {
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
    char caption[64];
    snprintf(caption, sizeof caption, "Labelled trees on six vertices - page %d of %d", page, page_total);
    SDL_WM_SetCaption(caption, nullptr);
    if (SDL_Flip(screen) != 0) {
        report("SDL_Flip");
        return false;
    }
    return wait_for_key();
}

// Without an X display, classic SDL 1.2 falls back to drawing ASCII art on
// the terminal; the gallery wants a window or a clear failure. An explicit
// SDL_VIDEODRIVER still wins, and sdl12-compat (1.2.50 and later) has no
// such fallback.
static void insist_on_a_window()
{
    const SDL_version *linked = SDL_Linked_Version();
    if (linked->major == 1 && linked->minor == 2 && linked->patch < 50)
        setenv("SDL_VIDEODRIVER", "x11", 0);
}

int main(int, char **)
{
    insist_on_a_window();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        report("SDL_Init");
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
    map_colours();
    const int status = run_gallery();
    // Called here rather than from atexit: if the X server goes away, Xlib
    // exits from its error handler, and SDL_Quit (over sdl12-compat) would
    // then wait on the dead connection forever, spinning.
    SDL_Quit();
    return status;
}
