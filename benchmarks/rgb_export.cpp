// The export as it was before palette PNGs, kept to measure against: every
// page read back as 24-bit RGB rows and written with libpng's default filter
// search and zlib level, one page after another.
//   tree-gallery-export-rgb DIR SCALE        page-1.png ... page-8.png
//   tree-gallery-export-rgb DIR SCALE ppm    page-1.ppm ...: the same pixels for other encoders
#include "drawing/colours.h"
#include "drawing/page.h"
#include "page_image.h"
#include "raster/raster.h"
#include "trees/grid.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// The text of the last failure. A longjmp carries only an int, so the message is left here for
// write_png to read after encode returns false.
static char png_failure[256];

static void on_png_error(png_structp png, png_const_charp message)
{
    snprintf(png_failure, sizeof png_failure, "%s", message);
    // libpng requires that its error handler does not return; this jumps back to the setjmp in
    // encode.
    png_longjmp(png, 1);
}

// Warnings are dropped and encoding goes on.
static void on_png_warning(png_structp, png_const_charp) {}

static void write_bytes(png_structp png, png_bytep data, size_t length)
{
    // The pointer is the address of encode's own fd parameter, valid for as long as encode is
    // running.
    const int fd = *static_cast<int *>(png_get_io_ptr(png));
    // write may take only part of the data, so the rest is offered again until nothing is left.
    while (length > 0) {
        const ssize_t written = write(fd, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        // png_error does not return, so below this line written is positive and the cast to size_t
        // is sound.
        if (written <= 0)
            png_error(png, written < 0 ? strerror(errno) : "nothing written");
        data += written;
        length -= static_cast<size_t>(written);
    }
}

// Nothing is buffered on this side of libpng, as write_bytes hands its data straight to write.
static void flush_nothing(png_structp) {}

static bool encode(int fd, int width, int height, const unsigned char *const *rows)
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
    // setjmp returns 0 when first called; a libpng error in any later call comes back here with a
    // nonzero value, and the structures are freed. png and info are not changed between the two,
    // so their values still hold after the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &fd, write_bytes, flush_nothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rows[y]);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

static bool set_usual_mode(int fd)
{
    // The mask can only be read by setting it, so it is set to 0 and put straight back. mkstemp
    // creates files as 0600; with a mask of 022 the file becomes 0644, as an ordinary new file
    // would be.
    const mode_t mask = umask(0);
    umask(mask);
    return fchmod(fd, 0666 & ~mask) == 0;
}

static bool write_png(const std::string &path, int width, int height, const unsigned char *const *rows,
                      std::string &reason)
{
    // The temporary file lies beside its target, hence on the same file system, which rename needs
    // in order to replace the target in one step.
    std::string temporary = path + ".XXXXXX";
    // mkstemp replaces the X's in the string itself, so temporary then holds the real name for
    // rename and unlink.
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0) {
        reason = strerror(errno);
        return false;
    }
    bool ok = set_usual_mode(fd);
    if (!ok)
        reason = strerror(errno);
    if (ok && !encode(fd, width, height, rows)) {
        reason = png_failure;
        ok = false;
    }
    // The data is forced to disk before the rename, so that after a crash the final name does not
    // stand for a half-written file.
    if (ok && fsync(fd) != 0) {
        reason = strerror(errno);
        ok = false;
    }
    // The descriptor is closed even after a failure, because close comes first in the condition;
    // its own error is reported only if no earlier step has set a reason.
    if (close(fd) != 0 && ok) {
        reason = strerror(errno);
        ok = false;
    }
    if (ok && rename(temporary.c_str(), path.c_str()) != 0) {
        reason = strerror(errno);
        ok = false;
    }
    if (!ok)
        unlink(temporary.c_str());
    return ok;
}

// Binary PPM, the input netpbm's pnmtopng reads.
static bool write_ppm(const std::string &path, int width, int height, const unsigned char *const *rows)
{
    FILE *file = fopen(path.c_str(), "wb");
    if (!file)
        return false;
    fprintf(file, "P6\n%d %d\n255\n", width, height);
    // Each row is width pixels of three bytes, without padding between rows.
    for (int y = 0; y < height; ++y)
        fwrite(rows[y], 3, static_cast<size_t>(width), file);
    return fclose(file) == 0;
}

int main(int argc, char **argv)
{
    if (argc < 3 || (argc == 4 && strcmp(argv[3], "ppm") != 0) || argc > 4) {
        fprintf(stderr, "usage: tree-gallery-export-rgb DIR SCALE [ppm]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const int scale = atoi(argv[2]);
    const bool ppm = argc == 4;
    // Also catches a SCALE that is not a number, for which atoi gives 0.
    if (scale < 1 || scale > 8) {
        fprintf(stderr, "tree-gallery-export-rgb: scale must be 1..8\n");
        return 2;
    }
    if (!open_off_screen()) {
        fprintf(stderr, "tree-gallery-export-rgb: no off-screen surface: %s\n", SDL_GetError());
        return 1;
    }
    map_colours();
    for (int page = 1; page <= page_total; ++page) {
        if (!draw_page(page)) {
            fprintf(stderr, "tree-gallery-export-rgb: cannot draw page %d: %s\n", page, SDL_GetError());
            return 1;
        }
        std::vector<unsigned char> bytes;
        std::vector<const unsigned char *> rows;
        read_page_image(scale, bytes, rows);
        const std::string path = dir + "/page-" + std::to_string(page) + (ppm ? ".ppm" : ".png");
        // write_ppm reports no reason, so this text stands for it; write_png replaces it when it
        // fails.
        std::string reason = "cannot write";
        if (ppm ? !write_ppm(path, screen_width * scale, screen_height * scale, rows.data())
                : !write_png(path, screen_width * scale, screen_height * scale, rows.data(), reason)) {
            fprintf(stderr, "tree-gallery-export-rgb: %s: %s\n", path.c_str(), reason.c_str());
            return 1;
        }
    }
    close_off_screen();
    return 0;
}
