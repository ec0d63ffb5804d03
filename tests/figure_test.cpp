/*
 * Draws tree figures on an off-screen canvas and checks the pixels they leave, by colour, by
 * position and by extent. The fixture gives each test a freshly opened, white canvas. Tests then
 * call draw_tree_figure and read back either the shared screen or the vertex positions it leaves
 * in vx and vy. Tests that draw several figures and inspect pixels wipe the screen before each
 * one, since they look at the whole canvas.
 */
#include "canvas.h"
#include "drawing/colours.h"
#include "drawing/figure.h"
#include "trees/grid.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class FigureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        open_canvas(0);
        // Colours are mapped to the pixel format of screen, so the canvas must be open first, and
        // white must be mapped before the fill.
        map_colours();
        SDL_FillRect(screen, nullptr, white);
    }
    void TearDown() override { close_canvas(); }
};

static std::vector<std::string> read_rows(const std::string &name)
{
    // A file that cannot be opened yields no rows, which the caller's row count check catches.
    std::ifstream in(std::string(TEST_DATA_DIR) + "/" + name);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);)
        rows.push_back(line);
    return rows;
}

// Rows y = 10..39, columns x = 8..42: # black, o edge colour, . white.
TEST_F(FigureTest, StarOnVertexOneMatchesItsPicture)
{
    const std::vector<std::string> rows = read_rows("tree0-at-25-25.txt");
    ASSERT_EQ(rows.size(), 30u);
    draw_tree_figure(0, 25, 25);
    const point_set drawn = pixels_not(white);
    const point_set dark = pixels_of(black);
    EXPECT_EQ(dark, points_from_rows(rows, '#', 8, 10));
    EXPECT_EQ(pixels_of(palette[5]), points_from_rows(rows, 'o', 8, 10));
    EXPECT_EQ(drawn.size(), 390u);
    EXPECT_EQ(dark.size(), 64u);
}

TEST_F(FigureTest, VerticesSitOnTheTruncatedHexagon)
{
    // Entry 0 is unused, as labels start at 1. The offsets fit a radius of 15 with the final
    // coordinate truncated: 25 + 7.5 gives 32 (+7), but 25 - 7.5 gives 17 (-8).
    const int dx[7] = {0, 15, 7, -8, -15, -8, 7};
    const int dy[7] = {0, 0, -13, -13, -1, 12, 12};
    for (const point &centre : {point{25, 25}, point{375, 275}, point{725, 525}}) {
        draw_tree_figure(7, centre.first, centre.second);
        for (int label = 1; label <= 6; ++label) {
            EXPECT_EQ(vx[label], centre.first + dx[label]) << "label " << label;
            EXPECT_EQ(vy[label], centre.second + dy[label]) << "label " << label;
        }
    }
}

TEST_F(FigureTest, EdgesTakeTheColourOfTheLeafCount)
{
    const struct {
        int index, leaf_count;
        Uint8 r, g, b;
    } cases[] = {{0, 5, 110, 210, 110}, {1, 4, 110, 210, 210}, {8, 3, 210, 110, 110}, {51, 2, 210, 110, 210}};
    for (const auto &c : cases) {
        ASSERT_EQ(decode_tree(c.index).leaf_count, c.leaf_count);
        SDL_FillRect(screen, nullptr, white);
        draw_tree_figure(c.index, 375, 275);
        EXPECT_EQ(palette[c.leaf_count], SDL_MapRGB(screen->format, c.r, c.g, c.b));
        const size_t drawn = pixels_not(white).size();
        // The sums agree only if no pixel has a third colour.
        EXPECT_EQ(drawn, pixels_of(black).size() + pixels_of(palette[c.leaf_count]).size()) << "index " << c.index;
    }
}

// Each figure, alone on a white page at its own cell centre, stays within
// cx - 17..cx + 17 and cy - 15..cy + 14.
TEST_F(FigureTest, EveryFigureStaysInsideItsCell)
{
    for (int index = 0; index < tree_total; ++index) {
        const int slot = index % page_cells;
        const int cx = 25 + cell_size * (slot % page_columns), cy = 25 + cell_size * (slot / page_columns);
        SDL_FillRect(screen, nullptr, white);
        draw_tree_figure(index, cx, cy);
        // The bounds start inverted, so the first drawn pixel sets all four.
        int left = screen_width, right = -1, top = screen_height, bottom = -1;
        for (int y = 0; y < screen_height; ++y) {
            // pitch counts bytes, so the row is found through a byte pointer before its pixels are
            // read as 32-bit values.
            const Uint32 *row = reinterpret_cast<const Uint32 *>(static_cast<const Uint8 *>(screen->pixels) + y * screen->pitch);
            for (int x = 0; x < screen_width; ++x)
                if (row[x] != white) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        }
        // For index 0, centred at (25, 25), this allows x 8..42 and y 10..39.
        ASSERT_GE(left, cx - 17) << "index " << index;
        ASSERT_LE(right, cx + 17) << "index " << index;
        ASSERT_GE(top, cy - 15) << "index " << index;
        ASSERT_LE(bottom, cy + 14) << "index " << index;
    }
}

} // namespace
