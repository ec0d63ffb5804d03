/*
 * Reads a PNG in two separate ways: through libpng's simplified API, for pixels converted to RGB
 * or RGBA, and by walking the raw bytes, for the chunks as stored with their CRCs checked. The two
 * share no state, and each opens the file itself. A file that cannot be decoded comes back as a
 * filled error string, a malformed chunk stream as an empty list.
 */
#include "png_read.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

// Decoded to `format` (3 or 4 bytes a pixel), whatever the file stores.
static rgb_picture decode(const std::string &path, png_uint_32 format)
{
    rgb_picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        picture.error = image.message;
        return picture;
    }
    // Before conversion, format describes the file: any alpha, palette or
    // 16-bit samples show up as extra flags.
    picture.stored_as_palette = image.format == (PNG_FORMAT_RGB | PNG_FORMAT_FLAG_COLORMAP);
    picture.palette_size = static_cast<int>(image.colormap_entries);
    image.format = format;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    // The size macro goes by image.format, so the wanted format has to be set first: 10 by 4
    // pixels take 120 bytes as RGB but 160 as RGBA.
    picture.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
        picture.error = image.message;
        picture.pixels.clear();
    }
    png_image_free(&image);
    return picture;
}

rgb_picture read_png(const std::string &path)
{
    return decode(path, PNG_FORMAT_RGB);
}

rgb_picture read_png_rgba(const std::string &path)
{
    return decode(path, PNG_FORMAT_RGBA);
}

static unsigned long big_endian(const unsigned char *p)
{
    // The casts come before the shifts because a byte promotes to int, where 0x89 << 24 does not
    // fit.
    return static_cast<unsigned long>(p[0]) << 24 | static_cast<unsigned long>(p[1]) << 16 |
           static_cast<unsigned long>(p[2]) << 8 | p[3];
}

std::vector<png_chunk> read_png_chunks(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<png_chunk> chunks;
    if (file.size() < 8 || !std::equal(signature, signature + 8, file.begin()))
        return chunks;
    for (size_t at = 8; at < file.size();) {
        // Besides its data a chunk takes 12 bytes: length, type and CRC, 4 each. The first test
        // guards both the read of the length and the second subtraction; comparing with what is
        // left, rather than adding to `at`, keeps a huge length from wrapping round. One bad chunk
        // discards those already read.
        if (file.size() - at < 12 || file.size() - at - 12 < big_endian(&file[at]))
            return {};
        const size_t length = big_endian(&file[at]);
        png_chunk chunk;
        chunk.type.assign(file.begin() + at + 4, file.begin() + at + 8);
        chunk.data.assign(file.begin() + at + 8, file.begin() + at + 8 + length);
        // The CRC covers the type and the data.
        const uLong crc = crc32(crc32(0, nullptr, 0), &file[at + 4], static_cast<uInt>(length + 4));
        chunk.crc_ok = crc == big_endian(&file[at + 8 + length]);
        chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    return chunks;
}

unsigned long chunk_number(const png_chunk &chunk, size_t at)
{
    // Zero also stands for a number that does not fit in the data, so a caller who must tell the
    // two apart checks the size.
    return chunk.data.size() >= at + 4 ? big_endian(&chunk.data[at]) : 0;
}
