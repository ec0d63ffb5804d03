#include "vertex_ring.h"

#include <cmath>
#include <string>

// The figure's own angle step, a hair under a full turn divided by n.
double vertex_angle(int n, int label)
{
    return (label - 1) * 6.28318 / n;
}

// The figure truncates cx + 15 cos a and cy - 15 sin a with positive
// centres, which comes to the floor of each offset.
void gallery_vertex_offset(int n, int label, int &dx, int &dy)
{
    const double a = vertex_angle(n, label);
    dx = static_cast<int>(std::floor(15 * std::cos(a)));
    dy = static_cast<int>(std::floor(-15 * std::sin(a)));
}

void draw_labelled_dot(cairo_t *cr, double cx, double cy, double x, double y, double dot, double font_size,
                       int label)
{
    cairo_new_path(cr);
    cairo_arc(cr, x, y, dot, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);

    // The label's centre sits a little further out than the dot's edge, so
    // that it stays clear of every edge, which all run inward.
    const double away = std::hypot(x - cx, y - cy);
    const double gap = dot + font_size * 0.9;
    const double lx = away > 0 ? x + (x - cx) / away * gap : x;
    const double ly = away > 0 ? y + (y - cy) / away * gap : y;
    const std::string text = std::to_string(label);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, font_size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_move_to(cr, lx - extents.x_bearing - extents.width / 2, ly - extents.y_bearing - extents.height / 2);
    cairo_show_text(cr, text.c_str());
}
