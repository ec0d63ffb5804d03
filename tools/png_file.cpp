#include "png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// libpng reports errors through these callbacks; the message is kept for the
// caller and control returns to encode()'s setjmp.
static char png_failure[256];

static void on_png_error(png_structp png, png_const_charp message)
{
    snprintf(png_failure, sizeof png_failure, "%s", message);
    png_longjmp(png, 1);
}

static void on_png_warning(png_structp, png_const_charp) {}

// Straight to the descriptor, so a failed write keeps its errno as the reason.
static void write_bytes(png_structp png, png_bytep data, size_t length)
{
    const int fd = *static_cast<int *>(png_get_io_ptr(png));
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

static void flush_nothing(png_structp) {}

// Only plain data lives here: longjmp skips destructors.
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

// mkstemp makes the file 0600; give it the mode a plain create would.
static bool set_usual_mode(int fd)
{
    const mode_t mask = umask(0);
    umask(mask);
    return fchmod(fd, 0666 & ~mask) == 0;
}

bool write_png(const std::string &path, int width, int height, const unsigned char *const *rows,
               std::string &reason)
{
    std::string temporary = path + ".XXXXXX";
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
    // Data on disk before the name, so a crash cannot leave a short file under it.
    if (ok && fsync(fd) != 0) {
        reason = strerror(errno);
        ok = false;
    }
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
