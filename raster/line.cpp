#include "raster.h"

#include <cstdlib>

// Integer line with the error starting at 0: the minor step comes only once the
// error reaches the major length, so pixel i sits at floor(i * minor / major).
void draw_line(int x0, int y0, int x1, int y1, Uint32 colour)
{
    put_pixel(x0, y0, colour);
    const int dx = x1 - x0, dy = y1 - y0;
    const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
    const int adx = std::abs(dx), ady = std::abs(dy);
    int x = x0, y = y0, err = 0;

    if (dx == 0) {
        for (int i = 0; i < ady; ++i) {
            y += sy;
            put_pixel(x0, y, colour);
        }
    } else if (dy == 0) {
        for (int i = 0; i < adx; ++i) {
            x += sx;
            put_pixel(x, y0, colour);
        }
    } else if (adx == ady) {
        for (int i = 0; i < adx; ++i) {
            x += sx;
            y += sy;
            put_pixel(x, y, colour);
        }
    } else if (adx > ady) {
        // err = i * ady mod adx after step i
        for (int i = 0; i < adx; ++i) {
            err += ady;
            x += sx;
            if (err >= adx) {
                err -= adx;
                y += sy;
            }
            put_pixel(x, y, colour);
        }
    } else {
        // err = i * adx mod ady after step i
        for (int i = 0; i < ady; ++i) {
            err += adx;
            y += sy;
            if (err >= ady) {
                err -= ady;
                x += sx;
            }
            put_pixel(x, y, colour);
        }
    }
}
