// The window's pages: each holds the next 165 trees in index order, row by
// row from the top-left cell, on white; the last holds the 141 left over.
#include "canvas.h"
#include "drawing/colours.h"
#include "drawing/figure.h"
#include "drawing/page.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::vector<Uint32> screen_pixels()
{
    std::vector<Uint32> pixels(screen->w * screen->h);
    for (int y = 0; y < screen->h; ++y)
        memcpy(&pixels[y * screen->w], static_cast<Uint8 *>(screen->pixels) + y * screen->pitch,
               screen->w * sizeof(Uint32));
    return pixels;
}

TEST(PageCycleTest, EachPageHoldsItsTreesCellByCellOnWhite)
{
    open_canvas();
    map_colours();
    ASSERT_EQ(page_total, 8);
    const struct {
        int page, first_tree, trees;
    } pages[] = {{1, 0, 165}, {2, 165, 165}, {7, 990, 165}, {8, 1155, 141}};
    for (const auto &p : pages) {
        SCOPED_TRACE(p.page);
        // What an earlier page left must go.
        SDL_FillRect(screen, nullptr, black);
        ASSERT_TRUE(draw_page(p.page)) << SDL_GetError();
        const std::vector<Uint32> drawn = screen_pixels();

        SDL_FillRect(screen, nullptr, white);
        for (int k = 0; k < p.trees; ++k)
            draw_tree_figure(6, p.first_tree + k, 25 + 50 * (k % 15), 25 + 50 * (k / 15));
        EXPECT_TRUE(drawn == screen_pixels());
    }
    close_canvas();
}

} // namespace
