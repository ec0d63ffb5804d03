// The page cycle with stand-ins: the figure records where it is asked to
// draw, and the window records which pages it is shown.
#include "drawing/colours.h"
#include "drawing/figure.h"
#include "drawing/page.h"
#include "raster/raster.h"
#include "trees/grid.h"
#include "window/cycle.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct figure_call {
    int index, cx, cy;
};
std::vector<figure_call> figures;
std::vector<int> shown;
std::vector<size_t> figures_when_shown;
int fail_on_page = 0;
} // namespace

__thread int vx[max_vertices + 1], vy[max_vertices + 1];

void draw_tree_figure(int n, int tree_index, int cx, int cy)
{
    EXPECT_EQ(n, 6) << "the window draws trees on six vertices";
    figures.push_back({tree_index, cx, cy});
}

bool show_page(int page)
{
    shown.push_back(page);
    figures_when_shown.push_back(figures.size());
    return page != fail_on_page;
}

namespace {

class PageCycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(open_off_screen()) << SDL_GetError();
        map_colours();
        figures.clear();
        shown.clear();
        figures_when_shown.clear();
        fail_on_page = 0;
    }
    void TearDown() override { close_off_screen(); }
};

TEST_F(PageCycleTest, EveryTreeInItsCellOnEightPages)
{
    ASSERT_EQ(run_gallery(), 0);
    ASSERT_EQ(figures.size(), static_cast<size_t>(tree_total));
    for (int i = 0; i < tree_total; ++i)
        ASSERT_EQ(figures[i].index, i);
    const struct {
        int figure, cx, cy;
    } centres[] = {{1, 25, 25}, {15, 725, 25}, {16, 25, 75}, {165, 725, 525}, {166, 25, 25}, {1296, 275, 475}};
    for (const auto &c : centres) {
        EXPECT_EQ(figures[c.figure - 1].cx, c.cx) << "figure " << c.figure;
        EXPECT_EQ(figures[c.figure - 1].cy, c.cy) << "figure " << c.figure;
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(figures_when_shown, (std::vector<size_t>{165, 330, 495, 660, 825, 990, 1155, 1296}));
}

TEST_F(PageCycleTest, AFailedWaitEndsTheCycle)
{
    fail_on_page = 3;
    EXPECT_EQ(run_gallery(), 1);
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
}

TEST_F(PageCycleTest, EachPageStartsWhite)
{
    put_pixel(10, 10, black);
    ASSERT_TRUE(draw_page(2));
    EXPECT_EQ(get_pixel(10, 10), white);
    EXPECT_EQ(figures.front().index, 165);
    EXPECT_EQ(figures.size(), static_cast<size_t>(page_cells));
}

} // namespace
