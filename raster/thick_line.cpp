#include "raster.h"

#include <cmath>

// The pixels depend on exactly where values are rounded to float; every
// conversion below is one of those points, and the rest stays in double.
void draw_thick_line(int x0, int y0, int x1, int y1, int w, Uint32 colour)
{
    draw_line(x0, y0, x1, y1, colour);
    const int dx = x1 - x0, dy = y1 - y0;
    const float len = static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    if (len == 0.0f)
        return;

    const double ux = static_cast<double>(dx * w) / len;
    const float uy = static_cast<float>(static_cast<double>(dy * w) / len);

    // A quarter turn with a single-precision angle: cos(A) is not quite zero,
    // which nudges axis-parallel strokes by a pixel where px is whole.
    const float a = static_cast<float>(M_PI / 2);
    const float p1x = static_cast<float>(ux * std::cos(double(a)) - uy * std::sin(double(a)));
    const float p1y = static_cast<float>(ux * std::sin(double(a)) + uy * std::cos(double(a)));
    const float p2x = static_cast<float>(ux * std::cos(double(-a)) - uy * std::sin(double(-a)));
    const float p2y = static_cast<float>(ux * std::sin(double(-a)) + uy * std::cos(double(-a)));

    const double step = 0.1 / len;
    float t = 0.0f;
    do {
        const float px = static_cast<float>(x0 * (1.0 - t) + x1 * double(t));
        const float py = static_cast<float>(y0 * (1.0 - t) + y1 * double(t));
        const int sx = static_cast<int>(px), sy = static_cast<int>(py);
        draw_line(sx, sy, static_cast<int>(double(px) - p1x), static_cast<int>(double(py) - p1y), colour);
        draw_line(sx, sy, static_cast<int>(double(px) - p2x), static_cast<int>(double(py) - p2y), colour);
        t = static_cast<float>(t + step);
    } while (t <= 1.0f);
}
