#include "pictures/shapes.h"

#include "drawing/colours.h"
#include "drawing/figure.h"
#include "drawing/page.h"
#include "formats/png.h"
#include "raster/raster.h"
#include "shapes/shapes.h"
#include "trees/grid.h"

#include <cairo.h>

#include <algorithm>

// The index of `rgb` among the picture's colours, added when new.
static Uint8 colour_index(picture &image, colour_rgb rgb)
{
    for (size_t k = 0; k < image.colours.size(); ++k)
        if (image.colours[k].r == rgb.r && image.colours[k].g == rgb.g && image.colours[k].b == rgb.b)
            return static_cast<Uint8>(k);
    image.colours.push_back(rgb);
    return static_cast<Uint8>(image.colours.size() - 1);
}

// The figure is drawn at its own cell, as on its page: the thick line's
// samples depend on where a segment lies, so a figure drawn elsewhere could
// differ by a few pixels.
static bool place_figure(int n, int shape, picture &image, std::string &reason)
{
    const int tree_index = first_tree_of_shape(n, shape);
    const cell c = tree_cell(tree_index);
    if (SDL_FillRect(screen, nullptr, white) != 0 || (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0)) {
        reason = SDL_GetError();
        return false;
    }
    draw_tree_figure(n, tree_index, c.x, c.y);
    if (SDL_MUSTLOCK(screen))
        SDL_UnlockSurface(screen);
    picture figure;
    if (!take_picture(c.x - cell_size / 2, c.y - cell_size / 2, cell_size, cell_size, figure, reason))
        return false;
    Uint8 colour_of[256];
    for (size_t k = 0; k < figure.colours.size(); ++k)
        colour_of[k] = colour_index(image, figure.colours[k]);
    const int left = shape_figure_left(shape), top = shape_figure_top(shape);
    for (int y = 0; y < shape_figure_size; ++y)
        for (int x = 0; x < shape_figure_size; ++x)
            image.index[static_cast<size_t>(top + y) * image.width + left + x] =
                colour_of[figure.index[(y / shapes_scale) * cell_size + x / shapes_scale]];
    return true;
}

static void centred_line(cairo_t *cr, const std::string &text, double centre, double baseline)
{
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_move_to(cr, centre - extents.x_advance / 2, baseline);
    cairo_show_text(cr, text.c_str());
}

// The names and counts under the figures, drawn by cairo as coverage and
// turned into 16 greys on white, so that the file stays a palette PNG.
static bool place_labels(int n, picture &image, std::string &reason)
{
    cairo_surface_t *mask = cairo_image_surface_create(CAIRO_FORMAT_A8, image.width, image.height);
    cairo_t *cr = cairo_create(mask);
    cairo_font_options_t *options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    for (int shape = 0; shape < shape_count(n); ++shape) {
        const double centre = shape % shapes_columns * shape_tile_width + shape_tile_width / 2.0;
        const double top = shape_figure_top(shape) + shape_figure_size;
        const int count = trees_of_shape(n, shape);
        centred_line(cr, shape_name(n, shape), centre, top + 14);
        centred_line(cr, std::to_string(count) + (count == 1 ? " tree" : " trees"), centre, top + 31);
    }
    cairo_destroy(cr);
    cairo_surface_flush(mask);
    const cairo_status_t status = cairo_surface_status(mask);
    if (status != CAIRO_STATUS_SUCCESS) {
        reason = cairo_status_to_string(status);
        cairo_surface_destroy(mask);
        return false;
    }
    const unsigned char *data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const int level = (data[static_cast<size_t>(y) * stride + x] + 8) / 17;   // 0..15
            if (level == 0)
                continue;
            const Uint8 grey = static_cast<Uint8>(255 - 17 * level);
            image.index[static_cast<size_t>(y) * image.width + x] = colour_index(image, {grey, grey, grey});
        }
    cairo_surface_destroy(mask);
    return true;
}

bool encode_shapes_picture(sink &out, int n, std::string &reason)
{
    const int shapes = shape_count(n);
    const int columns = std::min(shapes, shapes_columns);
    picture image;
    image.width = columns * shape_tile_width;
    image.height = (shapes + columns - 1) / columns * shape_tile_height;
    image.colours.push_back({255, 255, 255});
    image.index.assign(static_cast<size_t>(image.width) * image.height, 0);
    std::string names;
    for (int shape = 0; shape < shapes; ++shape) {
        if (!place_figure(n, shape, image, reason))
            return false;
        names += std::string(shape ? ", " : "") + shape_name(n, shape);
    }
    if (!place_labels(n, image, reason))
        return false;
    png_details details;
    details.title = gallery_title(n) + ", one of each shape: " + names;
    return encode_png(out, image, details, reason);
}
