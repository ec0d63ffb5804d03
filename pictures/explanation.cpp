#include "pictures/explanation.h"

#include "catalogue/facts.h"
#include "drawing/figure.h"
#include "pictures/vertex_ring.h"
#include "shapes/shapes.h"
#include "trees/edge_colours.h"
#include "trees/grid.h"
#include "trees/text.h"

#include <cmath>

// Where things sit in a panel, from its top left.
constexpr double ring_x = panel_width / 2.0, ring_y = 150;
constexpr double heading_y = 32, caption_y = 272, sequence_y = 298;
constexpr double info_y = 322, info_step = 16;
constexpr double label_size = 16, heading_size = 17, sequence_size = 20, small_size = 12;
constexpr double light_grey = 190 / 255.0;   // used numbers, removed vertices and edges

panel_grid grid_of(int step_count)
{
    panel_grid grid;
    grid.rows = (step_count + panels_per_row - 1) / panels_per_row;
    grid.columns = (step_count + grid.rows - 1) / grid.rows;
    grid.width = grid.columns * panel_width;
    grid.height = grid.rows * panel_height;
    return grid;
}

static void panel_origin(int n, int panel, double &x, double &y)
{
    const panel_grid grid = grid_of(n - 1);
    x = panel % grid.columns * panel_width;
    y = panel / grid.columns * panel_height;
}

void vertex_centre(int n, int panel, int label, double &x, double &y)
{
    panel_origin(n, panel, x, y);
    const double a = vertex_angle(n, label);
    x += ring_x + ring_radius * std::cos(a);
    y += ring_y - ring_radius * std::sin(a);
}

static void set_rgb(cairo_t *cr, const int rgb[3])
{
    cairo_set_source_rgb(cr, rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0);
}

// The gallery's own edge colour for a tree with that many leaves.
static void set_gallery_colour(cairo_t *cr, int leaf_count)
{
    const edge_colour &c = edge_colours[leaf_count];
    const int rgb[3] = {c.r, c.g, c.b};
    set_rgb(cr, rgb);
}

static void show_centred(cairo_t *cr, const std::string &text, double x, double y)
{
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_move_to(cr, x - extents.x_bearing - extents.width / 2, y);
    cairo_show_text(cr, text.c_str());
}

static void set_font(cairo_t *cr, double size, bool bold)
{
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

static void stroke_edge(cairo_t *cr, const pruefer_steps &steps, int panel, const edge &e, double width)
{
    double x0, y0, x1, y1;
    vertex_centre(steps.n, panel, e.from, x0, y0);
    vertex_centre(steps.n, panel, e.to, x1, y1);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

static std::string heading_of(const pruefer_steps &steps, int step, bool encoding)
{
    const edge &e = steps.edges[step - 1];
    const std::string joined = edge_text(e);
    std::string text = "Step " + std::to_string(step) + ": ";
    if (step == steps.n - 1)
        return text + (encoding ? joined + " is left" : "join " + joined);
    if (encoding)
        return text + "remove leaf " + std::to_string(e.from);
    return text + "join " + joined;
}

// The numbers of the sequence in a row: used ones light, this step's in the
// highlight and underlined, those to come black; encoding, the slots not yet
// written are dots.
static void draw_sequence(cairo_t *cr, const pruefer_steps &steps, int step, bool encoding, double x0, double y0)
{
    const int count = steps.n - 2;
    set_font(cr, small_size, false);
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
    show_centred(cr, count == 0 ? "the sequence is empty" : "Pr\u00fcfer sequence", x0 + ring_x, y0 + caption_y);
    const double spacing = 26;
    const double first = x0 + ring_x - spacing * (count - 1) / 2;
    for (int k = 1; k <= count; ++k) {
        const double x = first + spacing * (k - 1);
        const bool current = k == step, last = step == steps.n - 1;
        set_font(cr, sequence_size, current);
        if (current)
            set_rgb(cr, highlight_rgb);
        else if (!last && (encoding ? k > step : k < step))
            cairo_set_source_rgb(cr, light_grey, light_grey, light_grey);
        else
            cairo_set_source_rgb(cr, 0, 0, 0);
        show_centred(cr, encoding && !last && k > step ? "_" : std::to_string(steps.sequence[k]), x,
                     y0 + sequence_y);
        if (current) {
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, x - 8, y0 + sequence_y + 5);
            cairo_line_to(cr, x + 8, y0 + sequence_y + 5);
            cairo_stroke(cr);
        }
    }
}

// The finished tree's facts, as the catalogue gives them.
static void draw_place(cairo_t *cr, const pruefer_steps &steps, double x0, double y0)
{
    const int index = index_of_sequence(steps.n, steps.sequence);
    const tree_facts facts = facts_of(steps.n, index);
    const cell c = tree_cell(index);
    set_font(cr, small_size, false);
    cairo_set_source_rgb(cr, 0, 0, 0);
    show_centred(cr, "index " + std::to_string(index) + ", " + shape_name(steps.n, facts.shape), x0 + ring_x,
                 y0 + info_y);
    show_centred(cr,
                 "page " + std::to_string(c.page) + ", row " + std::to_string(c.row) + ", column " +
                     std::to_string(c.column),
                 x0 + ring_x, y0 + info_y + info_step);
}

static void draw_panel(cairo_t *cr, const pruefer_steps &steps, int step, bool encoding)
{
    const int n = steps.n, panel = step - 1;
    const bool last = step == n - 1;
    double x0, y0;
    panel_origin(n, panel, x0, y0);

    cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, x0 + 4.5, y0 + 4.5, panel_width - 9, panel_height - 9);
    cairo_stroke(cr);

    set_font(cr, heading_size, true);
    cairo_set_source_rgb(cr, 0, 0, 0);
    show_centred(cr, heading_of(steps, step, encoding), x0 + ring_x, y0 + heading_y);

    // Decoding builds the tree up to this step; encoding takes it down from
    // the whole tree, the edges of earlier steps already gone.
    const int leaf_count = facts_of(n, index_of_sequence(n, steps.sequence)).decoded.leaf_count;
    for (int k = 1; k <= n - 1; ++k) {
        if (last) {
            set_gallery_colour(cr, leaf_count);
            stroke_edge(cr, steps, panel, steps.edges[k - 1], edge_width);
        } else if (k != step && (encoding ? k > step : k < step)) {
            set_rgb(cr, found_edge_rgb);
            stroke_edge(cr, steps, panel, steps.edges[k - 1], edge_width);
        } else if (k < step) {
            cairo_set_source_rgb(cr, light_grey, light_grey, light_grey);
            stroke_edge(cr, steps, panel, steps.edges[k - 1], 2);
        }
    }
    if (!last) {
        set_rgb(cr, highlight_rgb);
        stroke_edge(cr, steps, panel, steps.edges[step - 1], edge_width);
    }

    for (int v = 1; v <= n; ++v) {
        double x, y;
        vertex_centre(n, panel, v, x, y);
        draw_labelled_dot(cr, x0 + ring_x, y0 + ring_y, x, y, dot_radius, label_size, v);
    }
    // Leaves of earlier steps are out of the rule: their dots fade.
    for (int k = 1; k < step && !last; ++k) {
        double x, y;
        vertex_centre(n, panel, steps.edges[k - 1].from, x, y);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, dot_radius - 1.5, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, light_grey, light_grey, light_grey);
        cairo_fill(cr);
    }
    if (!last) {
        double x, y;
        vertex_centre(n, panel, steps.edges[step - 1].from, x, y);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, dot_radius + 5, 0, 2 * M_PI);
        set_rgb(cr, highlight_rgb);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }

    draw_sequence(cr, steps, step, encoding, x0, y0);
    if (last)
        draw_place(cr, steps, x0, y0);
}

bool encode_explanation_picture(sink &out, picture_format format, const pruefer_steps &steps, bool encoding,
                                std::string &reason)
{
    const panel_grid grid = grid_of(steps.n - 1);
    const std::string title = std::string(encoding ? "Encoding" : "Decoding") + " the Pr\u00fcfer sequence (" +
                              spaced_numbers(steps.sequence, 1, steps.n - 2) + ") step by step";
    return encode_cairo_picture(
        out, format, grid.width, grid.height, title,
        [&](cairo_t *cr) {
            for (int step = 1; step <= steps.n - 1; ++step)
                draw_panel(cr, steps, step, encoding);
        },
        reason);
}
