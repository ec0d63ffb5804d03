#include "formats/png.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

// libpng reports errors through these callbacks; the message is kept for the
// caller and control returns to encode()'s setjmp.
static thread_local char png_failure[256];

static void on_png_error(png_structp png, png_const_charp message)
{
    snprintf(png_failure, sizeof png_failure, "%s", message);
    png_longjmp(png, 1);
}

static void on_png_warning(png_structp, png_const_charp) {}

// Into the sink, so that a failed write keeps its errno as the reason.
static void write_bytes(png_structp png, png_bytep data, size_t length)
{
    sink &out = *static_cast<sink *>(png_get_io_ptr(png));
    if (!put_bytes(out, data, length))
        png_error(png, strerror(out.error));
}

static void flush_nothing(png_structp) {}

// Only plain data lives here: longjmp skips destructors. `indices` has room
// for one enlarged row, one index a byte, `packed` for the same row packed.
static bool encode(sink &out, const picture &image, const png_details &details, Uint8 *indices, Uint8 *packed)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_png_error, on_png_warning);
    if (!png) {
        snprintf(png_failure, sizeof png_failure, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        snprintf(png_failure, sizeof png_failure, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, write_bytes, flush_nothing);
    const int scale = details.scale;
    const int depth = png_bit_depth(image.colours.size());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width * scale),
                 static_cast<png_uint_32>(image.height * scale), depth, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[256];
    for (size_t k = 0; k < image.colours.size(); ++k)
        colours[k] = {image.colours[k].r, image.colours[k].g, image.colours[k].b};
    png_set_PLTE(png, info, colours, static_cast<int>(image.colours.size()));
    if (details.white_transparent) {
        png_byte alpha[256];
        for (size_t k = 0; k < image.colours.size(); ++k) {
            const png_color &c = colours[k];
            alpha[k] = c.red == 255 && c.green == 255 && c.blue == 255 ? 0 : 255;
        }
        png_set_tRNS(png, info, alpha, static_cast<int>(image.colours.size()), nullptr);
    }
    png_text text[2] = {};
    text[0].compression = PNG_TEXT_COMPRESSION_NONE;
    text[0].key = const_cast<char *>("Software");
    text[0].text = const_cast<char *>("tree-gallery-export");
    text[1].compression = PNG_TEXT_COMPRESSION_NONE;
    text[1].key = const_cast<char *>("Title");
    text[1].text = const_cast<char *>(details.title.c_str());
    png_set_text(png, info, text, details.title.empty() ? 1 : 2);
    if (details.dpi > 0) {
        // pHYs counts pixels per metre: 1 inch = 0.0254 m, rounded.
        const png_uint_32 per_metre = static_cast<png_uint_32>((details.dpi * 10000L + 127) / 254);
        png_set_pHYs(png, info, per_metre, per_metre, PNG_RESOLUTION_METER);
    }
    png_set_compression_level(png, details.compression_level);
    // libpng takes Z_FILTERED for filtered rows; on these pages the default
    // is as fast and a little smaller.
    png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
    // Bigger IDAT chunks than libpng's 8 KiB: fewer chunk headers and CRCs.
    png_set_compression_buffer_size(png, 1 << 16);
    // Both filters at the first row, so that libpng keeps the row above for
    // Up; that row has nothing above it and goes out unfiltered either way.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_UP);
    png_write_info(png, info);
    // Each source row is `scale` equal image rows: the first goes out as it
    // is, the repeats as Up, all zeros, which deflate codes as a few longest
    // matches. libpng's own search over every filter saves about 6 % of the
    // bytes at half as much time again.
    for (int y = 0; y < image.height; ++y) {
        pack_png_row(&image.index[static_cast<size_t>(y) * image.width], image.width, scale, depth, indices, packed);
        for (int k = 0; k < scale; ++k) {
            if (y > 0 || k > 0)
                png_set_filter(png, PNG_FILTER_TYPE_BASE, k == 0 ? PNG_FILTER_NONE : PNG_FILTER_UP);
            png_write_row(png, packed);
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool encode_png(sink &out, const picture &image, const png_details &details, std::string &reason)
{
    const size_t width = static_cast<size_t>(image.width) * details.scale;
    std::vector<Uint8> indices(width), packed(width);
    if (encode(out, image, details, indices.data(), packed.data()))
        return true;
    reason = png_failure;
    return false;
}
