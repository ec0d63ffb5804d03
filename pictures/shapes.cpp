/*
 * Draws one tile for each tree shape on n vertices and encodes the whole as PNG, SVG or PDF. The
 * line work and text go through cairo for every format, while each shape's first tree is drawn by
 * the gallery's code and its pixels are read back. The PNG path turns cairo's output into palette
 * greys and copies the enlarged cells over it; the other formats run the same drawing on their own
 * surface and paint the cells as images. Both paths take their sizes and places from the same tile
 * constants, which keeps the layouts equal.
 */
#include "pictures/shapes.h"

#include "counts/report.h"
#include "drawing/colours.h"
#include "drawing/page.h"
#include "formats/png.h"
#include "pictures/vertex_ring.h"
#include "raster/raster.h"
#include "shapes/layout.h"
#include "shapes/shapes.h"
#include "shapes/symmetry.h"
#include "trees/grid.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

constexpr double largest_unit = 45;   // so that the small shapes are not blown up
constexpr double name_size = 16, count_size = 15, place_size = 11;

void shape_drawing_place(int n, int k, double &unit, double &x0, double &y0)
{
    const shape_layout l = shape_layout_of(n, k);
    // Layout vertices count from 1, so the extent starts from vertex 1 and the loop goes on from
    // 2.
    double left = l.x[1], right = l.x[1], top = l.y[1], bottom = l.y[1];
    for (int v = 2; v <= n; ++v) {
        left = std::min(left, l.x[v]);
        right = std::max(right, l.x[v]);
        top = std::min(top, l.y[v]);
        bottom = std::max(bottom, l.y[v]);
    }
    // The extent runs between dot centres, so a dot's diameter and 8 pixels more are held back
    // each way, leaving 162 x 132 of the 180 x 150 box. A layout 5 units wide and 1 high gets
    // min(45, 162 / 5, 132 / 1) = 32.4 pixels a unit.
    const double room = 2 * shape_dot_radius + 8;
    unit = largest_unit;
    // A layout in a straight line can have no extent one way; that direction sets no limit and
    // would divide by zero.
    if (right > left)
        unit = std::min(unit, (shape_box_width - room) / (right - left));
    if (bottom > top)
        unit = std::min(unit, (shape_box_height - room) / (bottom - top));
    const int shapes = shape_count(n), columns = shapes_columns(shapes);
    // With k counted from 0, shape 4 of 6 stands in column 1 of row 1, so its box starts at (330,
    // 230).
    const double box_x = k % columns * shape_tile_width + shape_box_left;
    const double box_y = k / columns * shape_tile_height + shape_box_top;
    // Solved so that the middle of the layout's extent falls on the middle of the box, wherever
    // the layout has its own origin.
    x0 = box_x + shape_box_width / 2.0 - unit * (left + right) / 2;
    y0 = box_y + shape_box_height / 2.0 - unit * (top + bottom) / 2;
}

// Everything but the cells: the shapes, their names and counts, and where
// each first tree stands, in black and greys.
static void draw_shapes(cairo_t *cr, int n)
{
    const int shapes = shape_count(n), columns = shapes_columns(shapes);
    for (int k = 0; k < shapes; ++k) {
        const shape_layout l = shape_layout_of(n, k);
        double unit, x0, y0;
        shape_drawing_place(n, k, unit, x0, y0);
        // Greys are made with alpha, not colour, because the PNG's mask keeps alpha alone: 0.6 is
        // stored there as about 153 and ends as grey 102.
        cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
        cairo_set_line_width(cr, shape_edge_width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int e = 0; e < n - 1; ++e) {
            cairo_move_to(cr, x0 + unit * l.x[l.edges[e].from], y0 + unit * l.y[l.edges[e].from]);
            cairo_line_to(cr, x0 + unit * l.x[l.edges[e].to], y0 + unit * l.y[l.edges[e].to]);
        }
        // All edges go into one stroke: stroked singly, translucent lines would darken where they
        // overlap.
        cairo_stroke(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        for (int v = 1; v <= n; ++v) {
            // Without a new sub-path cairo_arc would add a line from the previous dot to this one,
            // and the fill would take in the area between.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x0 + unit * l.x[v], y0 + unit * l.y[v], shape_dot_radius, 0, 2 * 3.14159265358979323846);
        }
        cairo_fill(cr);

        const double tile_x = k % columns * shape_tile_width, tile_y = k / columns * shape_tile_height;
        const double centre = tile_x + shape_box_left + shape_box_width / 2.0;
        set_font(cr, name_size, true);
        // The font has to be set before this call, which measures the text with it. The two
        // baselines fall at 182 and 204 in a tile 220 high.
        show_advance_centred(cr, shape_name(n, k), centre, tile_y + shape_box_top + shape_box_height + 22);
        set_font(cr, count_size, false);
        show_advance_centred(cr, shape_count_text(n, k), centre, tile_y + shape_box_top + shape_box_height + 44);

        const int index = first_tree_of_shape(n, k);
        const cell c = tree_cell(index);
        const double figure_centre = tile_x + shape_figure_x + shape_figure_size / 2.0;
        const double under = tile_y + shape_figure_y + shape_figure_size;
        set_font(cr, place_size, false);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
        show_advance_centred(cr, "first: index " + std::to_string(index), figure_centre, under + 16);
        show_advance_centred(cr, "page " + std::to_string(c.page) + ", row " + std::to_string(c.row), figure_centre,
                     under + 31);
        show_advance_centred(cr, "column " + std::to_string(c.column), figure_centre, under + 46);
    }
}

// The first tree of the shape drawn where its page draws it and read back:
// the thick line's samples depend on where a segment lies, so a figure
// drawn elsewhere could differ by a few pixels.
static bool take_figure(int n, int shape, picture &figure, std::string &reason)
{
    const int tree_index = first_tree_of_shape(n, shape);
    const cell c = tree_cell(tree_index);
    if (!draw_lone_figure(n, tree_index, c.x, c.y)) {
        reason = SDL_GetError();
        return false;
    }
    // The cell's centre is at (c.x, c.y), so the square read back starts half a cell up and left
    // of it.
    return take_picture(c.x - cell_size / 2, c.y - cell_size / 2, cell_size, cell_size, figure, reason);
}

// The index of `rgb` among the picture's colours, added when new.
static Uint8 colour_index(picture &image, colour_rgb rgb)
{
    // Equal colours share one entry, so greys and cell colours that coincide cost nothing extra.
    // The index is a byte, so the palette must stay within 256 colours.
    for (size_t k = 0; k < image.colours.size(); ++k)
        if (image.colours[k].r == rgb.r && image.colours[k].g == rgb.g && image.colours[k].b == rgb.b)
            return static_cast<Uint8>(k);
    image.colours.push_back(rgb);
    return static_cast<Uint8>(image.colours.size() - 1);
}

// The row count is rounded up so that a part-filled last row keeps its full height: 11 shapes in 4
// columns take (11 + 3) / 4 = 3 rows, 1280 x 660 pixels.
static void picture_size(int n, int &width, int &height)
{
    const int shapes = shape_count(n), columns = shapes_columns(shapes);
    width = columns * shape_tile_width;
    height = (shapes + columns - 1) / columns * shape_tile_height;
}

// The PNG: cairo's coverage turned into 16 greys on white, then the cells'
// pixels over their places, so that the file stays a palette PNG.
static bool encode_png_picture(sink &out, int n, std::string &reason)
{
    picture image;
    picture_size(n, image.width, image.height);
    // White has to be entry 0, because the index is filled with 0 and uncovered pixels are skipped
    // below.
    image.colours.push_back({255, 255, 255});
    image.index.assign(static_cast<size_t>(image.width) * image.height, 0);

    // An A8 surface holds one byte of coverage a pixel, which serves directly as darkness on
    // white.
    cairo_surface_t *mask = cairo_image_surface_create(CAIRO_FORMAT_A8, image.width, image.height);
    cairo_t *cr = cairo_create(mask);
    cairo_font_options_t *options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    draw_shapes(cr, n);
    cairo_destroy(cr);
    // Cairo may hold back drawing, so it is flushed before the bytes are read directly; the status
    // comes first because a failed surface has no data.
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
            // Rounds coverage to the nearest of 16 levels: 8 gives 0 and stays white, 9 gives 1,
            // and 255 gives 15, which is black.
            const int level = (data[static_cast<size_t>(y) * stride + x] + 8) / 17;   // 0..15
            if (level == 0)
                continue;
            const Uint8 grey = static_cast<Uint8>(255 - 17 * level);
            image.index[static_cast<size_t>(y) * image.width + x] = colour_index(image, {grey, grey, grey});
        }
    cairo_surface_destroy(mask);

    const int shapes = shape_count(n);
    std::string names;
    for (int shape = 0; shape < shapes; ++shape) {
        picture figure;
        if (!take_figure(n, shape, figure, reason))
            return false;
        // The figure's indexes refer to its own palette, so each of its colours is first given its
        // place in the picture's palette and the pixels are translated through this table.
        Uint8 colour_of[256];
        for (size_t k = 0; k < figure.colours.size(); ++k)
            colour_of[k] = colour_index(image, figure.colours[k]);
        // Each source pixel fills a shapes_scale square by integer division: columns 0 and 1 both
        // read pixel 0. The 50 in shape_figure_size has to agree with cell_size, or this would
        // read the wrong pixels. White is copied too, so the block replaces whatever lay beneath.
        const int left = shape_figure_left(shapes, shape), top = shape_figure_top(shapes, shape);
        for (int y = 0; y < shape_figure_size; ++y)
            for (int x = 0; x < shape_figure_size; ++x)
                image.index[static_cast<size_t>(top + y) * image.width + left + x] =
                    colour_of[figure.index[(y / shapes_scale) * cell_size + x / shapes_scale]];
        names += std::string(shape ? ", " : "") + shape_name(n, shape);
    }
    png_details details;
    details.title = gallery_title(n) + ", one of each shape: " + names;
    return encode_png(out, image, details, reason);
}

// A cell as cairo's 0x00RRGGBB words; no alpha, so no soft mask.
static cairo_surface_t *surface_of(const picture &image)
{
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
    // A failed surface is handed back as it is; using it as a source puts the caller's context
    // into an error state. The caller destroys the result either way.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return surface;
    unsigned char *data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        // The stride counts bytes and may exceed the width, so the row is found in bytes before it
        // is treated as words.
        Uint32 *row = reinterpret_cast<Uint32 *>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            const colour_rgb c = image.colours[image.index[static_cast<size_t>(y) * image.width + x]];
            row[x] = Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
        }
    }
    // Cairo has to be told that the pixels were changed behind its back.
    cairo_surface_mark_dirty(surface);
    return surface;
}

bool encode_shapes_picture(sink &out, int n, picture_format format, std::string &reason)
{
    if (format == picture_format::png)
        return encode_png_picture(out, n, reason);
    const int shapes = shape_count(n);
    // Every cell is read back before encoding starts, so a failure here leaves `out` untouched.
    std::vector<picture> figures(shapes);
    for (int shape = 0; shape < shapes; ++shape)
        if (!take_figure(n, shape, figures[shape], reason))
            return false;
    int width, height;
    picture_size(n, width, height);
    auto draw = [&](cairo_t *cr) {
        draw_shapes(cr, n);
        for (int shape = 0; shape < shapes; ++shape) {
            cairo_surface_t *cell = surface_of(figures[shape]);
            cairo_save(cr);
            cairo_translate(cr, shape_figure_left(shapes, shape), shape_figure_top(shapes, shape));
            cairo_scale(cr, shapes_scale, shapes_scale);
            cairo_set_source_surface(cr, cell, 0, 0);
            // Crisp enlarged pixels: no smoothing between them.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            // The source is transparent outside the cell, so painting without a clip leaves the
            // rest of the picture as it was.
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(cell);
        }
    };
    return encode_cairo_picture(out, format, width, height, gallery_title(n) + ", one of each shape", draw, reason);
}
