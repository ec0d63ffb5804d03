#include "canvas.h"
#include "drawing/colours.h"
#include "drawing/page.h"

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

// Page 1 on a plain surface, pixel by pixel.
std::vector<Uint32> plain_page_1()
{
    open_canvas(0);
    map_colours();
    EXPECT_TRUE(draw_page(1));
    std::vector<Uint32> plain;
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x)
            plain.push_back(get_pixel(x, y));
    close_canvas();
    return plain;
}

size_t pixels_differing_from(const std::vector<Uint32> &plain)
{
    size_t i = 0, differing = 0;
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x)
            differing += get_pixel(x, y) != plain[i++];
    return differing;
}

// A whole page drawn on padded rows equals the same page on a plain surface.
TEST(PixelTest, PageOnPaddedRowsMatchesPlainSurface)
{
    const std::vector<Uint32> plain = plain_page_1();
    open_canvas(0, 12);
    map_colours();
    ASSERT_TRUE(draw_page(1));
    EXPECT_EQ(pixels_differing_from(plain), 0u);
    close_canvas();
}

// A run-length encoded surface must be locked for direct access: its pixels
// are only there, decoded, between lock and unlock. The page drawn on it
// equals the plain one, and the lock is released.
TEST(PixelTest, PageOnSurfaceThatMustBeLockedMatchesPlainSurface)
{
    const std::vector<Uint32> plain = plain_page_1();
    SDL_Surface *surface = open_canvas(0);
    // The encoding is made on the first blit of a colour-keyed surface.
    ASSERT_EQ(SDL_SetColorKey(surface, SDL_SRCCOLORKEY | SDL_RLEACCEL, 0x123456), 0);
    SDL_Surface *target = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0);
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(SDL_BlitSurface(surface, nullptr, target, nullptr), 0);
    SDL_FreeSurface(target);
    // sdl12-compat shows no encoding in the flags and counts no locks.
    if (!SDL_MUSTLOCK(surface)) {
        close_canvas();
        GTEST_SKIP() << "this SDL made no surface that must be locked";
    }

    map_colours();
    ASSERT_TRUE(draw_page(1));
    EXPECT_EQ(surface->locked, 0) << "draw_page left the surface locked";
    ASSERT_EQ(SDL_LockSurface(surface), 0);
    EXPECT_EQ(pixels_differing_from(plain), 0u);
    SDL_UnlockSurface(surface);
    close_canvas();
}

} // namespace
