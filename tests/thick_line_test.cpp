#include "canvas.h"

#include <gtest/gtest.h>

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

class ThickLineTest : public ::testing::Test {
protected:
    void SetUp() override { open_canvas(0); }
    void TearDown() override { close_canvas(); }
};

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
