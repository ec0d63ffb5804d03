#include "formats/cairo_stream.h"

#include "files/atomic_file.h"

#include <cstring>

// Straight to the descriptor, so a failed write keeps its errno as the reason.
cairo_status_t write_to_sink(void *closure, const unsigned char *data, unsigned int length)
{
    cairo_sink &out = *static_cast<cairo_sink *>(closure);
    if (out.error == 0)
        out.error = write_all(out.fd, data, length);
    return out.error == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

bool finish_surface(cairo_surface_t *surface, cairo_status_t status, const cairo_sink &out, std::string &reason)
{
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    // The PDF surface can lose a write that fails while it finishes without
    // saying so in its status; the sink's own record has the last word.
    if (status == CAIRO_STATUS_SUCCESS && out.error != 0)
        status = CAIRO_STATUS_WRITE_ERROR;
    if (status == CAIRO_STATUS_SUCCESS)
        return true;
    reason = status == CAIRO_STATUS_WRITE_ERROR && out.error != 0 ? strerror(out.error)
                                                                  : cairo_status_to_string(status);
    return false;
}

bool write_new_file(const std::string &path, const std::function<bool(cairo_sink &, std::string &)> &write,
                    std::string &reason)
{
    new_file file;
    if (!open_new_file(path, file, reason))
        return false;
    cairo_sink out{file.fd, 0};
    if (!write(out, reason)) {
        discard_new_file(file);
        return false;
    }
    return finish_new_file(file, reason);
}
