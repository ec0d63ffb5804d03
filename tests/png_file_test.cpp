// write_png on made-up pictures: every palette size picks the smallest bit
// depth, rows of any width pack and unpack exactly, at any scale.
#include "png_read.h"
#include "temporary_folder.h"
#include "tools/png_file.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class PngFileTest : public TemporaryFolderTest {
protected:
    PngFileTest() : TemporaryFolderTest("png_file_test") {}
};

// Colours told apart in every channel; indices that change across a row and
// down the rows, using every colour, with some rows repeated.
picture made_up(int colours, int width, int height)
{
    picture image;
    image.width = width;
    image.height = height;
    for (int k = 0; k < colours; ++k)
        image.colours.push_back({static_cast<Uint8>(255 - k), static_cast<Uint8>(k * 7 % 256),
                                 static_cast<Uint8>(k * 13 % 256)});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.index.push_back(static_cast<Uint8>((x * 5 + (y / 2) * 3 + x * (y / 2)) % colours));
    return image;
}

TEST_F(PngFileTest, EveryPaletteSizeAndWidthDecodesExactly)
{
    const struct {
        int colours, width, height, scale, depth;
    } cases[] = {
        {1, 5, 3, 1, 1},   {2, 9, 4, 1, 1},   {2, 3, 5, 3, 1},    {3, 7, 6, 1, 2},   {4, 5, 3, 3, 2},
        {5, 11, 4, 1, 4},  {6, 3, 7, 3, 4},   {16, 21, 9, 2, 4},  {17, 13, 5, 1, 8}, {256, 40, 12, 3, 8},
        {6, 1, 1, 1, 4},   {6, 1, 1, 8, 4},   {6, 800, 1, 2, 4},  {3, 1, 9, 5, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.colours << " colours, " << c.width << " x " << c.height
                                          << ", scale " << c.scale);
        const picture image = made_up(c.colours, c.width, c.height);
        png_details details;
        details.scale = c.scale;
        const std::string path = dir + "/made-up.png";
        std::string reason;
        ASSERT_TRUE(write_png(path, image, details, reason)) << reason;

        const std::vector<png_chunk> chunks = read_png_chunks(path);
        ASSERT_FALSE(chunks.empty());
        ASSERT_EQ(chunks.front().type, "IHDR");
        EXPECT_EQ(chunks.front().data[8], c.depth);

        const rgb_picture decoded = read_png(path);
        ASSERT_EQ(decoded.error, "");
        EXPECT_EQ(decoded.palette_size, c.colours);
        ASSERT_EQ(decoded.width, c.width * c.scale);
        ASSERT_EQ(decoded.height, c.height * c.scale);
        std::vector<unsigned char> expected;
        for (int y = 0; y < decoded.height; ++y)
            for (int x = 0; x < decoded.width; ++x) {
                const colour_rgb &rgb = image.colours[image.index[(y / c.scale) * c.width + x / c.scale]];
                expected.insert(expected.end(), {rgb.r, rgb.g, rgb.b});
            }
        EXPECT_TRUE(decoded.pixels == expected);
    }
}

// pHYs holds pixels per metre, rounded to the nearest.
TEST_F(PngFileTest, DpiBecomesPixelsPerMetre)
{
    const struct {
        int dpi;
        unsigned long per_metre;
    } cases[] = {{1, 39}, {72, 2835}, {96, 3780}, {300, 11811}, {600, 23622}, {100000, 3937008}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dpi);
        png_details details;
        details.dpi = c.dpi;
        const std::string path = dir + "/dpi.png";
        std::string reason;
        ASSERT_TRUE(write_png(path, made_up(2, 4, 4), details, reason)) << reason;
        int found = 0;
        for (const png_chunk &chunk : read_png_chunks(path))
            if (chunk.type == "pHYs") {
                ++found;
                ASSERT_EQ(chunk.data.size(), 9u);
                EXPECT_EQ(chunk_number(chunk, 0), c.per_metre);
                EXPECT_EQ(chunk_number(chunk, 4), c.per_metre);
                EXPECT_EQ(chunk.data[8], 1);
            }
        EXPECT_EQ(found, 1);
    }
}

} // namespace
