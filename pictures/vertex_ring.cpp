/*
 * Places and draws the parts that the cairo pictures have in common: gallery vertex offsets,
 * labelled dots and centred text. The text functions measure with the context's current font, so
 * set_font comes before them, and its choice lasts until it is changed or the context restored.
 */
#include "pictures/vertex_ring.h"

#include "drawing/figure.h"
#include "trees/explain_view.h"
#include "trees/grid.h"

#include <cmath>
#include <string>

// Taken from a figure in the middle of a cell, where every coordinate is
// positive, as on a page.
void gallery_vertex_offset(int n, int label, int &dx, int &dy)
{
    // vertex_position gives a place in the cell; taking the centre off leaves an offset, negative
    // to the left and above.
    const int centre = cell_size / 2;
    vertex_position(n, label, centre, centre, dx, dy);
    dx -= centre;
    dy -= centre;
}

void draw_labelled_dot(cairo_t *cr, double cx, double cy, double x, double y, double dot, double font_size,
                       int label)
{
    // A current point left by earlier text would otherwise be joined to the arc.
    cairo_new_path(cr);
    cairo_arc(cr, x, y, dot, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);

    double lx, ly;
    label_centre(cx, cy, x, y, dot, font_size, lx, ly);
    const std::string text = std::to_string(label);
    set_font(cr, font_size, true);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // The bearings lead from the text's origin to its ink. Ink 6 wide with a bearing of 1, centred
    // on 100, starts from 100 - 1 - 3 = 96 and covers 97 to 103.
    cairo_move_to(cr, lx - extents.x_bearing - extents.width / 2, ly - extents.y_bearing - extents.height / 2);
    cairo_show_text(cr, text.c_str());
}

void set_font(cairo_t *cr, double size, bool bold)
{
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

void show_ink_centred(cairo_t *cr, const std::string &text, double x, double y)
{
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_move_to(cr, x - extents.x_bearing - extents.width / 2, y);
    cairo_show_text(cr, text.c_str());
}

void show_advance_centred(cairo_t *cr, const std::string &text, double x, double y)
{
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // The advance includes the blank space around the ink: 40 wide on x = 100 starts at 80.
    cairo_move_to(cr, x - extents.x_advance / 2, y);
    cairo_show_text(cr, text.c_str());
}
