/*
 * Encodes a palette picture as a PNG through libpng, straight to a file descriptor. write_png
 * opens a new file, lets encode fill it, and then finishes or discards it. A libpng error,
 * including a failed write, travels through on_png_error, which saves the message and jumps back
 * into encode; write_png then passes the message on as the reason.
 */
#include "png_file.h"

#include "atomic_file.h"

#include <png.h>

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
    // Copied before the jump, as the text may not outlive the calls being left.
    snprintf(png_failure, sizeof png_failure, "%s", message);
    // libpng requires that an error handler does not return to it.
    png_longjmp(png, 1);
}

// Without a handler of its own, libpng would print warnings to stderr.
static void on_png_warning(png_structp, png_const_charp) {}

// Straight to the descriptor, so a failed write keeps its errno as the reason.
static void write_bytes(png_structp png, png_bytep data, size_t length)
{
    const int fd = *static_cast<int *>(png_get_io_ptr(png));
    // write may take fewer bytes than offered, so the rest is offered again. A result of 0 counts
    // as an error, or the loop might never end.
    while (length > 0) {
        const ssize_t written = write(fd, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            png_error(png, written < 0 ? strerror(errno) : "nothing written");
        data += written;
        length -= static_cast<size_t>(written);
    }
}

// Nothing is buffered here. Passing null instead would select libpng's default flush, which takes
// the io pointer for a FILE.
static void flush_nothing(png_structp) {}

static int bit_depth_for(size_t colours)
{
    // A PNG palette allows 1, 2, 4 or 8 bits, so 5 colours already need 4.
    return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
}

// Only plain data lives here: longjmp skips destructors. `row` has room for
// one enlarged row, one index a byte; libpng packs them to the bit depth.
static bool encode(int fd, const picture &image, const png_details &details, Uint8 *row)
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
    // Must come before the calls below, which may jump here. png and info are set earlier and not
    // changed in between, so they can still be destroyed after a jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &fd, write_bytes, flush_nothing);
    const int scale = details.scale;
    const int width = image.width * scale;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(image.height * scale),
                 bit_depth_for(image.colours.size()), PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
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
    // The title stands second, so a count of 1 leaves it out when empty.
    png_set_text(png, info, text, details.title.empty() ? 1 : 2);
    // At 300 dpi this gives (3000000 + 127) / 254 = 11811; 127 is half the divisor and does the
    // rounding.
    if (details.dpi > 0) {
        // pHYs counts pixels per metre: 1 inch = 0.0254 m, rounded.
        const png_uint_32 per_metre = static_cast<png_uint_32>((details.dpi * 10000L + 127) / 254);
        png_set_pHYs(png, info, per_metre, per_metre, PNG_RESOLUTION_METER);
    }
    png_write_info(png, info);
    // Tells libpng that each index fills a byte; otherwise it would read the row as already
    // packed.
    png_set_packing(png);
    for (int y = 0; y < image.height; ++y) {
        const Uint8 *source = &image.index[static_cast<size_t>(y) * image.width];
        for (int x = 0; x < width; ++x)
            row[x] = source[x / scale];
        // Repeating the row enlarges downwards; x / scale has already enlarged across.
        for (int k = 0; k < scale; ++k)
            png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool write_png(const std::string &path, const picture &image, const png_details &details, std::string &reason)
{
    new_file file;
    if (!open_new_file(path, file, reason))
        return false;
    // Owned here rather than in encode, so a jump inside encode cannot skip its destructor.
    std::vector<Uint8> row(static_cast<size_t>(image.width) * details.scale);
    if (!encode(file.fd, image, details, row.data())) {
        reason = png_failure;
        discard_new_file(file);
        return false;
    }
    return finish_new_file(file, reason);
}
