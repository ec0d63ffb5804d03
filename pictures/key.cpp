#include "pictures/key.h"

#include "pictures/vertex_ring.h"

#include <cmath>

// The ring takes a little under two thirds of the side, leaving room for
// the labels outside it.
static double key_scale(double size)
{
    return size * 0.3 / 15;
}

void key_vertex(int n, int label, double size, double &x, double &y)
{
    int dx, dy;
    gallery_vertex_offset(n, label, dx, dy);
    x = size / 2 + dx * key_scale(size);
    y = size / 2 + dy * key_scale(size);
}

void draw_key(cairo_t *cr, int n, double x, double y, double size)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The polygon in a faint line, so that the dots read as one figure's ring.
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    cairo_set_line_width(cr, size / 120);
    for (int v = 1; v <= n; ++v) {
        double vx, vy;
        key_vertex(n, v, size, vx, vy);
        (v == 1 ? cairo_move_to : cairo_line_to)(cr, vx, vy);
    }
    cairo_close_path(cr);
    cairo_stroke(cr);
    for (int v = 1; v <= n; ++v) {
        double vx, vy;
        key_vertex(n, v, size, vx, vy);
        draw_labelled_dot(cr, size / 2, size / 2, vx, vy, size * 0.03, size * 0.09, v);
    }
    cairo_restore(cr);
}

bool encode_key(sink &out, int n, picture_format format, std::string &reason)
{
    const std::string title = "Which dot is which label, on " + std::to_string(n) + " vertices";
    return encode_cairo_picture(
        out, format, key_size, key_size, title, [&](cairo_t *cr) { draw_key(cr, n, 0, 0, key_size); }, reason);
}
