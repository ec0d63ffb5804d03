#include "canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

static point_set rows_between(int x_from, int x_to, int y_from, int y_to)
{
    point_set pixels;
    for (int y = y_from; y <= y_to; ++y)
        for (int x = x_from; x <= x_to; ++x)
            pixels.insert({x, y});
    return pixels;
}

static point_set unite(point_set a, const point_set &b)
{
    a.insert(b.begin(), b.end());
    return a;
}

class ThickLineTest : public CanvasTest {};

TEST_F(ThickLineTest, AxisParallelEdgesHaveTheirExactPixels)
{
    // Horizontal: the last sample falls just short of t = 1, so the end column
    // has no side pixels. Reversed, the first strokes lean one column back, to
    // (31, 11) and (31, 13), so column 32 again has only the centre pixel; an
    // exact quarter turn would add (32, 11) and (32, 13).
    const point_set horizontal = unite(rows_between(17, 32, 12, 12),
                                       unite(rows_between(17, 31, 11, 11), rows_between(17, 31, 13, 13)));
    // Vertical: three wide from row 12 to 36, only the centre pixel on row 37.
    const point_set vertical = unite(rows_between(16, 18, 12, 36), {{17, 37}});
    const struct {
        int x0, y0, x1, y1;
        const point_set &expected;
        size_t count;
    } cases[] = {
        {17, 12, 32, 12, horizontal, 46},
        {32, 12, 17, 12, horizontal, 46},
        {17, 37, 17, 12, vertical, 76},
        {17, 12, 17, 37, vertical, 76},
    };
    for (const auto &c : cases) {
        open_canvas(0);
        draw_thick_line(c.x0, c.y0, c.x1, c.y1, 1, 5);
        const point_set drawn = pixels_not(0);
        EXPECT_EQ(drawn, c.expected) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
        EXPECT_EQ(drawn.size(), c.count);
    }
}

TEST_F(ThickLineTest, EqualEndPointsDrawOnePixel)
{
    draw_thick_line(300, 200, 300, 200, 1, 5);
    EXPECT_EQ(pixels_not(0), point_set({{300, 200}}));
}

// Reversing an edge can change its pixels: the centre line's late minor steps
// and the truncated stroke ends both follow the direction (here labels 1 and 2
// of a figure at (25, 25)).
TEST_F(ThickLineTest, DirectionMatters)
{
    draw_thick_line(40, 25, 32, 12, 1, 5);
    const point_set forward = pixels_not(0);
    open_canvas(0);
    draw_thick_line(32, 12, 40, 25, 1, 5);
    EXPECT_NE(pixels_not(0), forward);
}

} // namespace

namespace {

// The walk as a direct transcription: every sample, both strokes through
// draw_line. The drawing code must give exactly its pixels.
void reference_thick_line(int x0, int y0, int x1, int y1, int w, Uint32 colour)
{
    draw_line(x0, y0, x1, y1, colour);
    const int dx = x1 - x0, dy = y1 - y0;
    const float len = static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    if (len == 0.0f)
        return;
    const double ux = static_cast<double>(dx * w) / len;
    const float uy = static_cast<float>(static_cast<double>(dy * w) / len);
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

// The pixels of colour 7 in the box, cleared again after reading.
std::vector<point> take_box(int left, int top, int right, int bottom)
{
    std::vector<point> found;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (get_pixel(x, y) == 7) {
                found.push_back({x, y});
                put_pixel(x, y, 0);
            }
    return found;
}

// Every direction and length up to 40 pixels (and some long ones), at
// half-widths 1 (the gallery's) to 3, from two starting points.
TEST_F(ThickLineTest, MatchesThePerSampleWalk)
{
    const point starts[] = {{200, 200}, {417, 333}};
    for (const point &s : starts)
        for (int w = 1; w <= 3; ++w)
            for (int dy = -40; dy <= 40; ++dy)
                for (int dx = -40; dx <= 40; ++dx) {
                    const int x0 = s.first, y0 = s.second, x1 = x0 + dx * (dx % 7 == 3 ? 4 : 1),
                              y1 = y0 + dy * (dy % 7 == 3 ? 4 : 1);
                    const int left = std::min(x0, x1) - w - 2, right = std::max(x0, x1) + w + 2;
                    const int top = std::min(y0, y1) - w - 2, bottom = std::max(y0, y1) + w + 2;
                    reference_thick_line(x0, y0, x1, y1, w, 7);
                    const std::vector<point> expected = take_box(left, top, right, bottom);
                    draw_thick_line(x0, y0, x1, y1, w, 7);
                    ASSERT_EQ(take_box(left, top, right, bottom), expected)
                        << x0 << "," << y0 << " -> " << x1 << "," << y1 << " w " << w;
                }
}

} // namespace
