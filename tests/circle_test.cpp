/*
 * Checks filled discs and one-pixel outlines by reading back the pixels that differ from the
 * background and comparing them, as sets, with expected ones. Small shapes are compared with
 * hand-written rows, larger outlines with properties that hold for a whole range of radii, and
 * clipped shapes with an unclipped drawing of the same routine. Pixels stay on the canvas between
 * draws, so a test that draws more than once reopens it first.
 */
#include "canvas.h"

#include <gtest/gtest.h>

namespace {

class CircleTest : public CanvasTest {};

// A disc given by the half-width of each row cy + dy, dy = 0..r (symmetric).
static point_set disc(int cx, int cy, const std::vector<int> &half_widths)
{
    point_set pixels;
    for (size_t dy = 0; dy < half_widths.size(); ++dy)
        for (int x = cx - half_widths[dy]; x <= cx + half_widths[dy]; ++x) {
            pixels.insert({x, cy + static_cast<int>(dy)});
            // For dy = 0 this is the same row as above, and the set absorbs the duplicates.
            pixels.insert({x, cy - static_cast<int>(dy)});
        }
    return pixels;
}

TEST_F(CircleTest, DiscsHaveTheExactRows)
{
    // The count checks the table itself: for r = 2, half-widths 2, 2, 1 give 5 + 2 * 5 + 2 * 3 =
    // 21 pixels.
    const struct {
        int r;
        std::vector<int> half_widths;
        size_t count;
    } cases[] = {
        {0, {0}, 1},
        {1, {1, 0}, 5},
        {2, {2, 2, 1}, 21},
        {3, {3, 3, 2, 1}, 37},
        {15, {15, 15, 15, 15, 15, 14, 14, 13, 13, 12, 12, 11, 10, 8, 6, 4}, 769},
    };
    for (const auto &c : cases) {
        open_canvas(0);
        fill_circle(400, 300, c.r, 9);
        const point_set drawn = pixels_not(0);
        EXPECT_EQ(drawn, disc(400, 300, c.half_widths)) << "r = " << c.r;
        EXPECT_EQ(drawn.size(), c.count) << "r = " << c.r;
    }
}

TEST_F(CircleTest, SmallOutlinesMatchTheirDiscs)
{
    draw_circle(400, 300, 0, 9);
    EXPECT_EQ(pixels_not(0), point_set({{400, 300}}));
    open_canvas(0);
    draw_circle(400, 300, 1, 9);
    EXPECT_EQ(pixels_not(0), point_set({{400, 300}, {399, 300}, {401, 300}, {400, 299}, {400, 301}}));
}

TEST_F(CircleTest, OutlineOfRadiusTwo)
{
    draw_circle(400, 300, 2, 9);
    // The pattern's top left is the centre less the radius, (400 - 2, 300 - 2).
    EXPECT_EQ(pixels_not(0), points_from_rows({"oxxxo", "xxoxx", "xooox", "xxoxx", "oxxxo"}, 'x', 398, 298));
}

// Four-connected: every pixel of the outline has exactly two 4-neighbours on it.
TEST_F(CircleTest, OutlinesHaveEightRPixelsAndNoGaps)
{
    // Starts at 2 because the outline of radius 1 is five pixels with its centre filled, not 8 *
    // r.
    for (int r = 2; r <= 40; ++r) {
        open_canvas(0);
        draw_circle(400, 300, r, 9);
        const point_set drawn = pixels_not(0);
        EXPECT_EQ(drawn.size(), static_cast<size_t>(8 * r)) << "r = " << r;
        for (const point &p : drawn) {
            int neighbours = 0;
            for (const point &d : {point{1, 0}, point{-1, 0}, point{0, 1}, point{0, -1}})
                neighbours += drawn.count({p.first + d.first, p.second + d.second});
            EXPECT_EQ(neighbours, 2) << "r = " << r << " at " << p.first << "," << p.second;
        }
    }
}

// A clipped shape is the same shape drawn in the middle of the screen,
// moved to its centre, less the points that fall off the screen.
TEST_F(CircleTest, ClipsToTheScreen)
{
    const struct {
        void (*draw)(int, int, int, Uint32);
        const char *name;
    } routines[] = {{fill_circle, "fill_circle"}, {draw_circle, "draw_circle"}};
    const struct {
        int cx, cy, r;
    } cases[] = {
        {0, 0, 3}, {-3, 300, 2}, {-1, 300, 5}, {400, -5, 10}, {400, 605, 10}, {799, 599, 2}, {805, 300, 7},
    };
    for (const auto &routine : routines)
        for (const auto &c : cases) {
            open_canvas(0);
            routine.draw(400, 300, c.r, 9);
            point_set expected;
            for (const point &p : pixels_not(0)) {
                // With centre -1 and r = 5, the reference pixel at x = 400 moves to -1 and is
                // dropped, while 401 moves to 0 and stays.
                const int x = p.first + c.cx - 400, y = p.second + c.cy - 300;
                if (x >= 0 && x < screen_width && y >= 0 && y < screen_height)
                    expected.insert({x, y});
            }
            // Without a fresh canvas the reference shape would be counted as part of the clipped
            // one.
            open_canvas(0);
            routine.draw(c.cx, c.cy, c.r, 9);
            EXPECT_EQ(pixels_not(0), expected) << routine.name << " at " << c.cx << "," << c.cy << " r " << c.r;
        }

    // This disc spans x = -5 to -1, so nothing of it may appear, not even along column 0.
    open_canvas(0);
    fill_circle(-3, 300, 2, 9);
    EXPECT_TRUE(pixels_not(0).empty());
}

} // namespace
