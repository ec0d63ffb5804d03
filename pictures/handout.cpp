#include "pictures/handout.h"

#include "pictures/key.h"
#include "pictures/vertex_ring.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>

// A4 landscape in points, with a half-inch margin; the title's line sits at
// the top of the margin box and the picture fills what is left below it.
constexpr double page_width = 842, page_height = 595;
constexpr double margin = 36;
constexpr double title_size = 14;
constexpr double title_band = 28;   // the title line and the gap under it

static cairo_status_t append_to_string(void *closure, const unsigned char *data, unsigned int length)
{
    static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Every page's title and the key, as cairo sets them, with no pictures yet:
// a small document held in memory.
static bool text_of(const handout &pages, std::string &document, std::string &reason)
{
    cairo_surface_t *surface = cairo_pdf_surface_create_for_stream(append_to_string, &document, page_width,
                                                                   page_height);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, pages.title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "tree-gallery-export");
    cairo_t *cr = cairo_create(surface);
    for (size_t k = 0; k < pages.page_titles.size() && cairo_status(cr) == CAIRO_STATUS_SUCCESS; ++k) {
        const std::string &title = pages.page_titles[k];
        set_font(cr, title_size, false);
        cairo_set_source_rgb(cr, 0, 0, 0);
        show_advance_centred(cr, title, page_width / 2.0, margin + title_size);
        if (k == 0 && pages.key_vertices != 0)
            draw_key(cr, pages.key_vertices, handout_key_x, handout_key_y, handout_key_size);
        cairo_show_page(cr);
    }
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        reason = cairo_status_to_string(status);
        return false;
    }
    return true;
}

bool encode_handout(sink &out, const handout &pages, const pdf_image_source &next_image, std::string &reason)
{
    std::string document;
    if (!text_of(pages, document, reason))
        return false;
    const double top = margin + title_band;
    const double fit = std::min((page_width - 2 * margin) / pages.picture_width,
                                (page_height - margin - top) / pages.picture_height);
    pdf_image_place place;
    place.width = fit * pages.picture_width;
    place.height = fit * pages.picture_height;
    place.left = (page_width - place.width) / 2;
    place.bottom = page_height - top - place.height;
    return encode_pdf_with_images(out, document, place, next_image, reason);
}
