/*
 * Checks draw_line pixel by pixel, first against short lines listed by hand, then against a
 * formula over random lines across the screen. Both tests compare the set of pixels that differ
 * from background 0, so a missing or extra pixel fails, while drawing order and repeated writes go
 * unseen. Each line gets a newly opened canvas, since pixels left from the line before would count
 * as extra.
 */
#include "canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace {

struct line_case {
    int x0, y0, x1, y1;
    std::vector<point> pixels;
};

// Shifted onto the screen so that cases reaching negative x can be drawn.
constexpr int ox = 100, oy = 100;

class LineTest : public CanvasTest {};

TEST_F(LineTest, DrawsTheListedPixels)
{
    // The first two cases join the same points but differ, as the minor offset is rounded down
    // from the start: (0,0) to (4,1) keeps y = 0 until x = 4, the reverse keeps y = 1 until x = 0.
    const std::vector<line_case> cases = {
        {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}},
        {4, 1, 0, 0, {{4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 0}}},
        {0, 0, 1, 4, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 4}}},
        {5, 5, 5, 5, {{5, 5}}},
        {3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
        {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {0, 0, 13, 5, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 2},
                       {8, 3}, {9, 3}, {10, 3}, {11, 4}, {12, 4}, {13, 5}}},
        {0, 0, -3, 2, {{0, 0}, {-1, 0}, {-2, 1}, {-3, 2}}},
        {0, 0, 0, -3, {{0, 0}, {0, -1}, {0, -2}, {0, -3}}},
        {0, 0, -3, 0, {{0, 0}, {-1, 0}, {-2, 0}, {-3, 0}}},
    };
    for (const line_case &c : cases) {
        open_canvas(0);
        draw_line(ox + c.x0, oy + c.y0, ox + c.x1, oy + c.y1, 7);
        point_set expected;
        for (const point &p : c.pixels)
            expected.insert({ox + p.first, oy + p.second});
        EXPECT_EQ(pixels_not(0), expected) << "(" << c.x0 << "," << c.y0 << ") -> (" << c.x1 << "," << c.y1 << ")";
    }
}

// Pixel i of a line sits i steps along the major axis and floor(i * minor /
// major) steps along the minor one.
static point_set closed_form(int x0, int y0, int x1, int y1)
{
    const int adx = std::abs(x1 - x0), ady = std::abs(y1 - y0);
    // Equal coordinates give -1, which does no harm because the offset it multiplies is then 0.
    const int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
    const int n = std::max(adx, ady);
    point_set pixels;
    // Runs to n inclusive, so both end points are in the set.
    for (int i = 0; i <= n; ++i) {
        // For 13 by 5, pixel 8 has minor offset 8 * 5 / 13 = 3. On a tie both branches give i.
        if (adx >= ady)
            pixels.insert({x0 + sx * i, y0 + sy * (i * ady / adx)});
        else
            pixels.insert({x0 + sx * (i * adx / ady), y0 + sy * i});
    }
    return pixels;
}

TEST_F(LineTest, MatchesTheClosedFormBothWays)
{
    // The fixed seed repeats the same lines on every run, so a failure can be reproduced.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> xs(0, screen_width - 1), ys(0, screen_height - 1);
    for (int trial = 0; trial < 150; ++trial) {
        const int x0 = xs(rng), y0 = ys(rng), x1 = xs(rng), y1 = ys(rng);
        open_canvas(0);
        draw_line(x0, y0, x1, y1, 1);
        ASSERT_EQ(pixels_not(0), closed_form(x0, y0, x1, y1)) << x0 << "," << y0 << " -> " << x1 << "," << y1;
        // The reverse line is checked against its own formula, not the forward pixels, because the
        // two may differ.
        open_canvas(0);
        draw_line(x1, y1, x0, y0, 1);
        ASSERT_EQ(pixels_not(0), closed_form(x1, y1, x0, y0)) << x1 << "," << y1 << " -> " << x0 << "," << y0;
    }
}

} // namespace
