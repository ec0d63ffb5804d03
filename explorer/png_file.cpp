/*
 * Builds an indexed-colour PNG in memory, its bytes held in strings. The caller takes the packed
 * rows from png_rows, deflates them, and hands the result to png_file with the same picture. Both
 * take the bit depth from the number of colours, so the palette must not change in between.
 */
#include "explorer/png_file.h"

#include <cstdint>

namespace {
// CRC-32 a byte at a time; the first call fills the table that later calls reuse.
std::uint32_t crc_of(const std::string &bytes)
{
    static std::uint32_t table[256];
    static bool made = false;
    if (!made) {
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        made = true;
    }
    std::uint32_t c = 0xffffffffu;
    for (const char byte : bytes)
        c = table[(c ^ static_cast<unsigned char>(byte)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

std::string big_endian(std::uint32_t value)
{
    std::string out(4, '\0');
    for (int k = 0; k < 4; ++k)
        out[k] = static_cast<char>(value >> (24 - 8 * k));
    return out;
}

// The length counts the data alone, while the CRC covers the type as well.
std::string chunk(const char *type, const std::string &data)
{
    const std::string body = type + data;
    return big_endian(static_cast<std::uint32_t>(data.size())) + body + big_endian(crc_of(body));
}

std::string text_chunk(const char *key, const std::string &text)
{
    // The zero byte marks where the key ends and the text begins.
    return chunk("tEXt", std::string(key) + '\0' + text);
}
} // namespace

std::vector<Uint8> png_rows(const picture &image)
{
    const int depth = png_bit_depth(image.colours.size());
    // Bits rounded up to whole bytes: 5 pixels at depth 2 give (10 + 7) / 8 = 2. The byte added
    // before each row stays 0, the filter type.
    const std::size_t stride = (static_cast<std::size_t>(image.width) * depth + 7) / 8;
    std::vector<Uint8> rows((stride + 1) * image.height, 0);
    for (int y = 0; y < image.height; ++y)
        pack_png_row(&image.index[static_cast<std::size_t>(y) * image.width], image.width, 1, depth, nullptr,
                     &rows[(stride + 1) * y + 1]);
    return rows;
}

std::string png_file(const picture &image, const std::string &title, const std::string &deflated)
{
    std::string header = big_endian(image.width) + big_endian(image.height);
    header += static_cast<char>(png_bit_depth(image.colours.size()));
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    header += std::string("\3\0\0\0", 4);   // palette colour, deflate, adaptive filters, no interlace
    std::string palette;
    for (const colour_rgb &c : image.colours) {
        palette += static_cast<char>(c.r);
        palette += static_cast<char>(c.g);
        palette += static_cast<char>(c.b);
    }
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("PLTE", palette) +
           text_chunk("Software", "tree-gallery-export") + text_chunk("Title", title) + chunk("IDAT", deflated) +
           chunk("IEND", "");
}
