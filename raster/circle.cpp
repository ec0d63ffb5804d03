#include "raster/raster.h"

#include <algorithm>
#include <cstdlib>

static void clipped_pixel(int x, int y, Uint32 colour)
{
    if (on_screen(x, y))
        put_pixel(x, y, colour);
}

// The pixels of x_from..x_to on row y that pass the clipping rule, written
// through the row.
static void clipped_span(int x_from, int x_to, int y, Uint32 colour)
{
    if (y < 0 || y >= screen_height)
        return;
    Uint32 *const row = pixel_at(0, y);
    for (int x = std::max(x_from, 0); x <= std::min(x_to, screen_width - 1); ++x)
        row[x] = colour;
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

// Both rows of a disc at distance |y - cy| from the centre, x - cx either
// side (the centre row once: it is its own mirror).
static void span_pair(int cx, int cy, int x, int y, Uint32 colour)
{
    clipped_span(2 * cx - x, x, y, colour);
    if (y != cy)
        clipped_span(2 * cx - x, x, 2 * cy - y, colour);
}

// A step that only moves x widens the spans of the rows it is on, so each
// row pair is drawn once, with its widest span, when the walk leaves it.
void fill_circle(int cx, int cy, int r, Uint32 colour)
{
    int row_x = cx, row_y = cy + r;
    bool waiting = false;   // the rows of (row_x, row_y) are still to be drawn
    walk_quarter(cx, cy, r, colour, [&](int x, int y) {
        if (waiting && y != row_y)
            span_pair(cx, cy, row_x, row_y, colour);
        row_x = x;
        row_y = y;
        waiting = true;
    });
    if (waiting)
        span_pair(cx, cy, row_x, row_y, colour);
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
