/*
 * Runs the caller's drawing on a cairo surface made for the chosen format and sends the encoded
 * bytes to the sink. SVG and PDF surfaces write through write_to_sink themselves, while a PNG is
 * drawn in memory and written afterwards. Each path ends in finish_surface, which settles success
 * and the reason.
 */
#include "formats/cairo_file.h"

#include "formats/cairo_stream.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <cctype>
#include <cstring>

static cairo_surface_t *surface_for(picture_format format, int width, int height, const std::string &title,
                                    sink &out)
{
    switch (format) {
    case picture_format::png:
        return cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    case picture_format::svg: {
        cairo_surface_t *surface = cairo_svg_surface_create_for_stream(write_to_sink, &out, width, height);
        cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
        return surface;
    }
    case picture_format::pdf:
        break;
    }
    // A PDF surface is sized in points, 72 an inch, so 800 units at 96 an inch become 600 points.
    cairo_surface_t *surface = cairo_pdf_surface_create_for_stream(write_to_sink, &out, width * 0.75, height * 0.75);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "tree-gallery-export");
    return surface;
}

// A write failing while the vector formats finish fails the picture too.
bool encode_cairo_picture(sink &out, picture_format format, int width, int height, const std::string &title,
                          const std::function<void(cairo_t *)> &draw, std::string &reason)
{
    cairo_surface_t *surface = surface_for(format, width, height, title, out);
    cairo_t *cr = cairo_create(surface);
    if (format == picture_format::pdf)
        cairo_scale(cr, 0.75, 0.75);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    draw(cr);
    // Read before cairo_destroy, since the context holds the drawing's error; after one, no PNG is
    // written.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status == CAIRO_STATUS_SUCCESS && format == picture_format::png)
        status = cairo_surface_write_to_png_stream(surface, write_to_sink, &out);
    return finish_surface(surface, status, out, reason);
}
