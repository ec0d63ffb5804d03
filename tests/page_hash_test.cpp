// Every page pinned by the SHA-256 of its pixels, so that no change to the
// drawing code can move a pixel unnoticed. The hashes were taken from the
// pages that the other pixel tests prove right.
#include "canvas.h"
#include "drawing/colours.h"
#include "drawing/page.h"
#include "trees/grid.h"

#include <gtest/gtest.h>
#include <nettle/sha2.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Lower-case hex digest of `size` bytes at `data`, by nettle.
std::string sha256_hex(const void *data, size_t size)
{
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, size, static_cast<const uint8_t *>(data));
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, sizeof digest, digest);
    std::string hex;
    char pair[3];
    for (uint8_t byte : digest) {
        snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    return hex;
}

TEST(Sha256Test, MatchesKnownDigests)
{
    EXPECT_EQ(sha256_hex("", 0), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256_hex("abc", 3), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 56 bytes: the padding spills into a second block.
    const char *two_blocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    EXPECT_EQ(sha256_hex(two_blocks, strlen(two_blocks)),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

// The page's 800x600 pixel words, little-endian, row by row without padding.
static std::string page_hash()
{
    std::vector<unsigned char> bytes;
    bytes.reserve(screen_width * screen_height * 4);
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x) {
            const Uint32 p = get_pixel(x, y);
            for (int b = 0; b < 32; b += 8)
                bytes.push_back(static_cast<unsigned char>(p >> b));
        }
    return sha256_hex(bytes.data(), bytes.size());
}

const char *const pinned[page_total] = {
    "e7be279a3f13cd3a1256df90b02eb907cfecad9dbc1e1839c4ee04015167121c",
    "d63a48e797adb9c4ec1921f908098bab01a9242a6a3cdf8e3bafac30089c3017",
    "7ba8e451d2695c8e22b24fe34c773ea21fdee5ed1d56ebbf6034d3bc3f888b20",
    "19d44de0b2690992936793b929ddb295cd64d4b02b5b3eeb34381a345e77cd68",
    "7372d617b8528d92594b252d6e59c2522ad6fbfb4a6ed8bc5a289ac693de890b",
    "ce13f452f49c960bab1c30626649f9b7ea079b49ab92d3ce33fca0e060ec4b9d",
    "189d402161e4aef92ea95187d68ed9cf605418c06e5c63bfca433ddcb37d3839",
    "4c7f01b1d35b53356572418cbfca0226999bd405a9aeea317e3a7a03e9aae27f",
};

// Pages drawn in turn on one surface, as the gallery does, and again on
// padded rows: both must give the pinned pixels.
TEST(PageHashTest, EveryPageKeepsItsPixels)
{
    for (int pitch_pad : {0, 20}) {
        open_canvas(0, pitch_pad);
        map_colours();
        for (int page = 1; page <= page_total; ++page) {
            ASSERT_TRUE(draw_page(page));
            EXPECT_EQ(page_hash(), pinned[page - 1]) << "page " << page << ", row padding " << pitch_pad;
        }
    }
    close_canvas();
}

// The browser's surface, in canvas byte order: every page is the same
// picture, its bytes red, green, blue and an opaque alpha.
TEST(PageHashTest, InCanvasByteOrderEveryPageIsTheSamePicture)
{
    for (int page = 1; page <= page_total; ++page) {
        open_canvas(0, 0);
        map_colours();
        ASSERT_TRUE(draw_page(page));
        std::vector<Uint8> wanted;
        for (int y = 0; y < screen_height; ++y)
            for (int x = 0; x < screen_width; ++x) {
                Uint8 rgb[3];
                SDL_GetRGB(get_pixel(x, y), screen->format, rgb, rgb + 1, rgb + 2);
                wanted.insert(wanted.end(), {rgb[0], rgb[1], rgb[2], 255});
            }
        ASSERT_TRUE(open_canvas_off_screen());
        ASSERT_TRUE(map_colours());
        ASSERT_TRUE(draw_page(page));
        const Uint8 *bytes = static_cast<const Uint8 *>(screen->pixels);
        EXPECT_EQ(std::vector<Uint8>(bytes, bytes + wanted.size()), wanted) << "page " << page;
    }
    close_canvas();
}

} // namespace
