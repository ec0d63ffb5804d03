#include "raster.h"

SDL_Surface *screen = nullptr;

// Rows are addressed by pitch, not width, so padded surfaces work too.
static Uint32 *pixel_at(int x, int y)
{
    Uint8 *row = static_cast<Uint8 *>(screen->pixels) + y * screen->pitch;
    return reinterpret_cast<Uint32 *>(row) + x;
}

void put_pixel(int x, int y, Uint32 colour)
{
    *pixel_at(x, y) = colour;
}

Uint32 get_pixel(int x, int y)
{
    return *pixel_at(x, y);
}
