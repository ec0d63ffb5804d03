#include "canvas.h"
#include "gallery/gallery.h"

#include <gtest/gtest.h>

namespace {

// Rows padded beyond 800 pixels: every pixel lands in its own row and the
// padding stays untouched.
TEST(PixelTest, PaddedRowsAreAddressedByPitch)
{
    SDL_Surface *surface = open_canvas(0, 64);
    ASSERT_EQ(surface->pitch, screen_width * 4 + 64);
    put_pixel(0, 1, 11);
    put_pixel(799, 0, 12);
    put_pixel(799, 599, 13);
    EXPECT_EQ(pixels_not(0), point_set({{0, 1}, {799, 0}, {799, 599}}));
    const Uint8 *bytes = static_cast<const Uint8 *>(surface->pixels);
    for (int y = 0; y < screen_height; ++y)
        for (int b = screen_width * 4; b < surface->pitch; ++b)
            ASSERT_EQ(bytes[y * surface->pitch + b], 0) << "padding of row " << y;
    close_canvas();
}

// A whole page drawn on padded rows equals the same page on a plain surface.
TEST(PixelTest, PageOnPaddedRowsMatchesPlainSurface)
{
    open_canvas(0);
    map_colours();
    ASSERT_TRUE(draw_page(1));
    std::vector<Uint32> plain;
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x)
            plain.push_back(get_pixel(x, y));

    open_canvas(0, 12);
    map_colours();
    ASSERT_TRUE(draw_page(1));
    size_t i = 0, differing = 0;
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x)
            differing += get_pixel(x, y) != plain[i++];
    EXPECT_EQ(differing, 0u);
    close_canvas();
}

} // namespace
