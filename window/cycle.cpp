/*
 * Takes pages 1 to page_total in order and stops at the first that fails.
 */
#include "window/cycle.h"

#include "drawing/page.h"

#include <SDL.h>

#include <cstdio>

int run_gallery()
{
    for (int page = 1; page <= page_total; ++page) {
        if (!draw_page(page)) {
            fprintf(stderr, "tree-gallery: cannot draw page %d: %s\n", page, SDL_GetError());
            return 1;
        }
        // Prints nothing here, since show_page reports its own failures.
        if (!show_page(page))
            return 1;
    }
    return 0;
}
