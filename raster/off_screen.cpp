/*
 * Points the calling thread's screen at a software surface in memory, first freeing whatever
 * surface it held.
 */
#include "raster/raster.h"

bool open_off_screen()
{
    close_off_screen();
    screen = SDL_CreateRGBSurface(SDL_SWSURFACE, screen_width, screen_height, 32, 0x00ff0000, 0x0000ff00,
                                  0x000000ff, 0);
    return screen != nullptr;
}

bool open_canvas_off_screen()
{
    close_off_screen();
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    // Masks apply to the pixel as a 32-bit number, so on little-endian machines the lowest byte,
    // red, comes first in memory.
    screen = SDL_CreateRGBSurface(SDL_SWSURFACE, screen_width, screen_height, 32, 0x000000ff, 0x0000ff00,
                                  0x00ff0000, 0xff000000);
#else
    screen = SDL_CreateRGBSurface(SDL_SWSURFACE, screen_width, screen_height, 32, 0xff000000, 0x00ff0000,
                                  0x0000ff00, 0x000000ff);
#endif
    return screen != nullptr;
}

void close_off_screen()
{
    if (screen)
        SDL_FreeSurface(screen);
    // Cleared so that a repeated close frees nothing twice.
    screen = nullptr;
}
