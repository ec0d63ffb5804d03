// encode_png on made-up pictures, written out as the export tool writes them: every palette size picks the smallest bit
// depth, rows of any width pack and unpack exactly, at any scale, and each
// enlarged row's repeats cost next to nothing. And the PDF's images: the
// PNG's own image data.
#include "canvas.h"
#include "drawing/colours.h"
#include "drawing/page.h"
#include "formats/pdf.h"
#include "formats/png.h"
#include "png_read.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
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

bool write_png(const std::string &path, const picture &image, const png_details &details, std::string &reason)
{
    return write_output(
        path, file_content::binary, [&](sink &out, std::string &why) { return encode_png(out, image, details, why); },
        reason);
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

// The image data as stored: the IDAT chunks joined and inflated, one filter
// byte and the row's bytes for each row; empty when it does not inflate.
std::vector<unsigned char> inflated_rows(const std::string &path)
{
    std::vector<unsigned char> deflated;
    for (const png_chunk &chunk : read_png_chunks(path))
        if (chunk.type == "IDAT")
            deflated.insert(deflated.end(), chunk.data.begin(), chunk.data.end());
    std::vector<unsigned char> rows;
    z_stream stream{};
    if (deflated.empty() || inflateInit(&stream) != Z_OK)
        return rows;
    stream.next_in = deflated.data();
    stream.avail_in = static_cast<uInt>(deflated.size());
    int status = Z_OK;
    unsigned char buffer[16384];
    while (status == Z_OK) {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        rows.insert(rows.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        rows.clear();
    return rows;
}

// Each source row is written once as it is (filter None) and its repeats
// as Up, all zeros, which deflate codes in a few bytes; a writer that chose
// another filter, or filtered a repeat as None, would make every enlarged
// page several times larger.
TEST_F(PngFileTest, RepeatedRowsAreFilteredUpToZeros)
{
    const struct {
        int colours, width, height, scale;
    } cases[] = {{6, 800, 6, 8}, {6, 800, 6, 1}, {2, 9, 4, 3}, {3, 7, 5, 2}, {256, 40, 3, 5}, {6, 1, 2, 8}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.colours << " colours, " << c.width << " x " << c.height
                                          << ", scale " << c.scale);
        png_details details;
        details.scale = c.scale;
        const std::string path = dir + "/rows.png";
        std::string reason;
        ASSERT_TRUE(write_png(path, made_up(c.colours, c.width, c.height), details, reason)) << reason;
        const std::vector<png_chunk> chunks = read_png_chunks(path);
        ASSERT_FALSE(chunks.empty());
        const int depth = chunks.front().data[8];
        const size_t row_bytes = (static_cast<size_t>(c.width) * c.scale * depth + 7) / 8;
        const size_t rows = static_cast<size_t>(c.height) * c.scale;
        const std::vector<unsigned char> data = inflated_rows(path);
        ASSERT_EQ(data.size(), rows * (1 + row_bytes));
        for (size_t row = 0; row < rows; ++row) {
            const unsigned char *stored = &data[row * (1 + row_bytes)];
            const bool repeat = row % c.scale != 0;
            EXPECT_EQ(stored[0], repeat ? 2 : 0) << "filter of row " << row;
            if (repeat) {
                EXPECT_EQ(std::count(stored + 1, stored + 1 + row_bytes, 0), static_cast<long>(row_bytes))
                    << "row " << row << " is not all zeros after Up";
            }
        }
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

// A PDF image is the PNG at scale 1 without its wrapping: the same bit
// depth, the same palette and byte for byte the IDAT data, on made-up
// pictures of every depth (the smallest ones with libpng's smaller zlib
// window) and on gallery pages.
TEST_F(PngFileTest, PdfImageDataIsThePngsImageData)
{
    std::vector<std::pair<std::string, picture>> pictures;
    for (const int colours : {1, 2, 3, 4, 5, 16, 17, 256})
        for (const auto &size : {std::pair<int, int>{1, 1}, {7, 3}, {61, 40}, {300, 200}})
            pictures.push_back({std::to_string(colours) + " colours, " + std::to_string(size.first) + " x " +
                                    std::to_string(size.second),
                                made_up(colours, size.first, size.second)});
    open_canvas();
    ASSERT_TRUE(map_colours());
    for (const auto &page : {std::pair<int, int>{6, 1}, {6, 8}, {2, 1}, {8, 1589}}) {
        ASSERT_TRUE(draw_page(page.first, page.second));
        picture image;
        std::string reason;
        ASSERT_TRUE(take_picture(0, 0, screen_width, screen_height, image, reason)) << reason;
        pictures.push_back({"page " + std::to_string(page.second) + " of " + std::to_string(page.first) +
                                " vertices",
                            image});
    }
    close_canvas();
    pdf_image deflated;
    for (const auto &[label, image] : pictures) {
        SCOPED_TRACE(label);
        const std::string path = dir + "/image.png";
        std::string reason;
        ASSERT_TRUE(write_png(path, image, png_details(), reason)) << reason;
        std::vector<unsigned char> idat, palette;
        int depth = 0;
        for (const png_chunk &chunk : read_png_chunks(path)) {
            if (chunk.type == "IHDR")
                depth = chunk.data[8];
            if (chunk.type == "PLTE")
                palette = chunk.data;
            if (chunk.type == "IDAT")
                idat.insert(idat.end(), chunk.data.begin(), chunk.data.end());
        }
        deflate_image(image, deflated);   // the buffers of the one before are reused
        EXPECT_EQ(deflated.width, image.width);
        EXPECT_EQ(deflated.height, image.height);
        EXPECT_EQ(deflated.depth, depth);
        std::vector<unsigned char> colours;
        for (const colour_rgb &c : deflated.colours)
            colours.insert(colours.end(), {c.r, c.g, c.b});
        EXPECT_EQ(colours, palette);
        EXPECT_TRUE(deflated.data == idat) << deflated.data.size() << " bytes against the PNG's " << idat.size();
    }
}

} // namespace
