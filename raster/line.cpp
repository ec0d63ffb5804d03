#include "raster/raster.h"

#include <cstdlib>

// Integer line with the error starting at 0: the minor step comes only once the
// error reaches the major length, so pixel i sits at floor(i * minor / major).
// Axis-parallel lines (minor 0) and diagonals (minor = major, a minor step
// every time) take the same loop. It walks a pointer through the rows, which
// are addressed by pitch, and takes the minor step without a branch.
void draw_line(int x0, int y0, int x1, int y1, Uint32 colour)
{
    const int dx = x1 - x0, dy = y1 - y0;
    const int adx = std::abs(dx), ady = std::abs(dy);
    const int step_x = dx > 0 ? 4 : -4, step_y = dy > 0 ? screen->pitch : -screen->pitch;
    const bool x_major = adx > ady;
    const int major = x_major ? adx : ady, minor = x_major ? ady : adx;
    const int major_step = x_major ? step_x : step_y, minor_step = x_major ? step_y : step_x;

    Uint8 *p = reinterpret_cast<Uint8 *>(pixel_at(x0, y0));
    *reinterpret_cast<Uint32 *>(p) = colour;
    // err = i * minor mod major after step i
    for (int i = 0, err = 0; i < major; ++i) {
        err += minor;
        p += major_step;
        const bool carry = err >= major;
        err -= carry ? major : 0;
        p += carry ? minor_step : 0;
        *reinterpret_cast<Uint32 *>(p) = colour;
    }
}
