#include "raster.h"

#include <cstdlib>

static void clipped_pixel(int x, int y, Uint32 colour)
{
    if (on_screen(x, y))
        put_pixel(x, y, colour);
}

static void clipped_span(int x_from, int x_to, int y, Uint32 colour)
{
    for (int x = x_from; x <= x_to; ++x)
        clipped_pixel(x, y, colour);
}

// Walks the lower-right quarter from (cx, cy + r) to (cx + r, cy), one axis
// step at a time, always taking the step with the smaller squared-distance
// error. Invariant: err == (x - cx)^2 + (y - cy)^2 - r^2. Each new position is
// handed to `plot` (spans for a disc, mirror points for an outline).
template <typename Plot>
static void walk_quarter(int cx, int cy, int r, Uint32 colour, Plot plot)
{
    clipped_pixel(cx, cy + r, colour);
    clipped_pixel(cx, cy - r, colour);
    int x = cx, y = cy + r, err = 0;
    while (y > cy) {
        const int ex = err + 2 * (x - cx) + 1;
        const int ey = err - 2 * (y - cy) + 1;
        if (std::abs(ex) < std::abs(ey)) {
            ++x;
            err = ex;
        } else {
            --y;
            err = ey;
        }
        plot(x, y);
    }
    clipped_pixel(cx + r, cy, colour);
    clipped_pixel(cx - r, cy, colour);
}

void fill_circle(int cx, int cy, int r, Uint32 colour)
{
    walk_quarter(cx, cy, r, colour, [&](int x, int y) {
        clipped_span(2 * cx - x, x, y, colour);
        clipped_span(2 * cx - x, x, 2 * cy - y, colour);
    });
}

void draw_circle(int cx, int cy, int r, Uint32 colour)
{
    walk_quarter(cx, cy, r, colour, [&](int x, int y) {
        clipped_pixel(x, y, colour);
        clipped_pixel(x, 2 * cy - y, colour);
        clipped_pixel(2 * cx - x, y, colour);
        clipped_pixel(2 * cx - x, 2 * cy - y, colour);
    });
}
