#include "formats/cairo_stream.h"

#include <cstring>

// Into the sink, so that a failed write keeps its errno as the reason.
cairo_status_t write_to_sink(void *closure, const unsigned char *data, unsigned int length)
{
    return put_bytes(*static_cast<sink *>(closure), data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

bool finish_surface(cairo_surface_t *surface, cairo_status_t status, const sink &out, std::string &reason)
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
