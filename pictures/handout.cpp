#include "pictures/handout.h"

#include "formats/cairo_stream.h"
#include "pictures/key.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>

// A4 landscape in points, with a half-inch margin; the title's line sits at
// the top of the margin box and the picture fills what is left below it.
constexpr double page_width = 842, page_height = 595;
constexpr double margin = 36;
constexpr double title_size = 14;
constexpr double title_band = 28;   // the title line and the gap under it

// The picture as cairo's 0x00RRGGBB words; no alpha, so no soft mask.
static cairo_surface_t *image_of(const picture &image)
{
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return surface;
    Uint32 words[256];
    for (size_t k = 0; k < image.colours.size(); ++k)
        words[k] = Uint32(image.colours[k].r) << 16 | Uint32(image.colours[k].g) << 8 | image.colours[k].b;
    unsigned char *data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const Uint8 *index = image.index.data();
    for (int y = 0; y < image.height; ++y) {
        Uint32 *row = reinterpret_cast<Uint32 *>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < image.width; ++x)
            row[x] = words[*index++];
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

static void draw_handout_page(cairo_t *cr, const pdf_page &page)
{
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, title_size);
    cairo_text_extents_t text;
    cairo_text_extents(cr, page.title.c_str(), &text);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, (page_width - text.x_advance) / 2, margin + title_size);
    cairo_show_text(cr, page.title.c_str());

    const double top = margin + title_band;
    const double fit = std::min((page_width - 2 * margin) / page.image.width,
                                (page_height - margin - top) / page.image.height);
    cairo_surface_t *image = image_of(page.image);
    cairo_save(cr);
    cairo_translate(cr, (page_width - fit * page.image.width) / 2, top);
    cairo_scale(cr, fit, fit);
    cairo_set_source_surface(cr, image, 0, 0);
    // Crisp enlarged pixels: the PDF marks the image /Interpolate false.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);   // the PDF surface keeps its own reference
    if (page.key_vertices != 0)
        draw_key(cr, page.key_vertices, handout_key_x, handout_key_y, handout_key_size);
    cairo_show_page(cr);
}

bool encode_handout(sink &out, const std::string &title, int page_count, const pdf_page_source &next_page,
                    std::string &reason)
{
    cairo_surface_t *surface = cairo_pdf_surface_create_for_stream(write_to_sink, &out, page_width, page_height);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "tree-gallery-export");
    cairo_t *cr = cairo_create(surface);
    // One page in memory at a time: each is made just before it goes out.
    bool made = true;
    for (int k = 0; k < page_count && made; ++k) {
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
            break;
        pdf_page page;
        made = next_page(k, page, reason);
        if (made)
            draw_handout_page(cr, page);
    }
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (!made) {
        std::string ignored;   // the page's own reason is the one to give
        finish_surface(surface, status, out, ignored);
        return false;
    }
    return finish_surface(surface, status, out, reason);
}
