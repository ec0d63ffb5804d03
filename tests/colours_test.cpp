// The colours mapped onto screens of other layouts, 30-bit ones included,
// and the formats the gallery must refuse.
#include "canvas.h"
#include "drawing/colours.h"
#include "drawing/page.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// One channel of a pixel back as 0..255, rounded: a 10-bit 842 is 210.
unsigned channel_of(Uint32 pixel, Uint32 mask)
{
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    const Uint64 top = mask >> shift;
    return static_cast<unsigned>((((pixel & mask) >> shift) * 255 + top / 2) / top);
}

// Page 1 drawn on `screen`, as 0xRRGGBB per pixel.
std::vector<Uint32> page_1_as_rgb()
{
    EXPECT_TRUE(draw_page(1));
    const SDL_PixelFormat *format = screen->format;
    std::vector<Uint32> rgb;
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x) {
            const Uint32 pixel = get_pixel(x, y);
            rgb.push_back(channel_of(pixel, format->Rmask) << 16 | channel_of(pixel, format->Gmask) << 8 |
                          channel_of(pixel, format->Bmask));
        }
    return rgb;
}

struct masks {
    Uint32 r, g, b, a;
    Uint32 white, violet;   // as the gallery must map 255,255,255 and 210,110,210
};

// On every 32-bit layout, 30-bit ones too, page 1 reads back as on the
// window's usual 0x00RRGGBB: each 8-bit value widened to the channel's bits.
TEST(ColoursTest, PageOneIsTheSameOnEveryLayout)
{
    open_canvas(0);
    ASSERT_TRUE(map_colours());
    const std::vector<Uint32> usual = page_1_as_rgb();
    close_canvas();

    const masks layouts[] = {
        // 210 on 10 bits is 842 (210 * 1023 / 255 = 842.5, rounded down), 110 is 441.
        {0x3ff00000, 0x000ffc00, 0x000003ff, 0, 0x3fffffff, 842u << 20 | 441u << 10 | 842u},
        {0x000003ff, 0x000ffc00, 0x3ff00000, 0xc0000000, 0xffffffff, 842u << 20 | 441u << 10 | 842u | 0xc0000000},
        {0xff000000, 0x00ff0000, 0x0000ff00, 0x000000ff, 0xffffffff, 0xd26ed2ff},
        {0x000000ff, 0x0000ff00, 0x00ff0000, 0, 0x00ffffff, 0x00d26ed2},
    };
    for (const masks &m : layouts) {
        SCOPED_TRACE(testing::Message() << std::hex << "masks " << m.r << " " << m.g << " " << m.b << " " << m.a);
        screen = SDL_CreateRGBSurface(SDL_SWSURFACE, screen_width, screen_height, 32, m.r, m.g, m.b, m.a);
        ASSERT_NE(screen, nullptr) << SDL_GetError();
        const SDL_PixelFormat *format = screen->format;
        if (format->Rmask != m.r || format->Gmask != m.g || format->Bmask != m.b || format->Amask != m.a) {
            // sdl12-compat makes no surface in a layout SDL2 has no name for.
            printf("this SDL made a surface with other masks, %x %x %x %x: layout not tested\n",
                   format->Rmask, format->Gmask, format->Bmask, format->Amask);
            SDL_FreeSurface(screen);
            screen = nullptr;
            continue;
        }
        ASSERT_TRUE(map_colours()) << SDL_GetError();
        EXPECT_EQ(white, m.white);
        EXPECT_EQ(black, m.a);
        EXPECT_EQ(palette[2], m.violet);
        EXPECT_TRUE(page_1_as_rgb() == usual);
        SDL_FreeSurface(screen);
        screen = nullptr;
    }
}

// Layouts the drawing code cannot use end with SDL's error naming them.
TEST(ColoursTest, OtherFormatsAreRefusedByName)
{
    const struct {
        int bits;
        Uint32 r, g, b;
        std::string named;
    } formats[] = {
        {16, 0xf800, 0x07e0, 0x001f, "16-bit direct colour format with masks R 0000f800 G 000007e0 B 0000001f"},
        {8, 0, 0, 0, "8-bit palette format"},
    };
    for (const auto &f : formats) {
        SCOPED_TRACE(f.named);
        screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, f.bits, f.r, f.g, f.b, 0);
        ASSERT_NE(screen, nullptr) << SDL_GetError();
        EXPECT_FALSE(map_colours());
        EXPECT_NE(std::string(SDL_GetError()).find(f.named), std::string::npos) << SDL_GetError();
        SDL_FreeSurface(screen);
        screen = nullptr;
    }
}

} // namespace
