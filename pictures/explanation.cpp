/*
 * Draws the steps of one tree's decoding or encoding as a grid of panels on a single cairo canvas.
 * The grid is worked out from the step count alone, both for the picture's size and for each
 * panel's origin, so the two agree. For each panel the step view decides what is shown and how it
 * looks; the code here only turns that into strokes and text. Later strokes cover earlier ones, so
 * the drawing order inside a panel matters. The last panel also tells where the finished tree
 * belongs.
 */
#include "pictures/explanation.h"

#include "catalogue/facts.h"
#include "drawing/figure.h"
#include "pictures/vertex_ring.h"
#include "shapes/shapes.h"
#include "shapes/symmetry.h"
#include "trees/edge_colours.h"
#include "trees/grid.h"
#include "trees/text.h"

#include <cmath>

// Where the words sit in a panel, from its top left; the ring's place and
// sizes are the step view's.
constexpr double heading_y = 32, caption_y = 272;
constexpr double info_y = 322, info_step = 16;
constexpr double heading_size = 17, small_size = 12;

// Both divisions round up. Six steps need 2 rows and then only 3 columns, giving 3 + 3 instead of
// 5 + 1; seven give 4 + 3. `step_count` must be at least 1, or the second division is by zero.
panel_grid grid_of(int step_count)
{
    panel_grid grid;
    grid.rows = (step_count + panels_per_row - 1) / panels_per_row;
    grid.columns = (step_count + grid.rows - 1) / grid.rows;
    grid.width = grid.columns * panel_width;
    grid.height = grid.rows * panel_height;
    return grid;
}

// Panels count from 0 along each row. With n = 7 the grid is 3 by 2, so panel 4 sits in column 1,
// row 1. The integer division has to come before the multiplication, since it drops the remainder.
static void panel_origin(int n, int panel, double &x, double &y)
{
    const panel_grid grid = grid_of(n - 1);
    x = panel % grid.columns * panel_width;
    y = panel / grid.columns * panel_height;
}

// The ring's dot is placed relative to the panel, then moved by the panel's origin into the
// picture.
void vertex_centre(int n, int panel, int label, double &x, double &y)
{
    double x0, y0;
    panel_origin(n, panel, x0, y0);
    ring_dot(vertex_angle(n, label), x, y);
    x += x0;
    y += y0;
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

// Strokes in whatever colour is current, so the caller sets the colour first. The line runs from
// centre to centre and relies on the dots drawn later to cover its ends.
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

// The numbers of the sequence in a row, each as the step view shows it:
// this step's in the highlight and underlined, the faint ones light grey.
static void draw_sequence(cairo_t *cr, const step_view &view, double x0, double y0)
{
    // A tree on two vertices has an empty sequence: the caption is drawn and the loop does
    // nothing.
    const int count = view.n - 2;
    set_font(cr, small_size, false);
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
    show_ink_centred(cr, view.caption, x0 + ring_x, y0 + caption_y);
    for (int k = 1; k <= count; ++k) {
        double dx, dy, size;
        sequence_place(count, k, dx, dy, size);
        const double x = x0 + ring_x + dx, y = y0 + sequence_y + dy;
        const number_look look = view.number_looks[k];
        // Set again for each number, because the size comes from its place and only the current
        // one is bold.
        set_font(cr, size, look == number_look::current);
        if (look == number_look::current)
            set_rgb(cr, highlight_rgb);
        else if (look == number_look::faint)
            set_rgb(cr, faint_rgb);
        else
            cairo_set_source_rgb(cr, 0, 0, 0);
        show_ink_centred(cr, view.numbers[k], x, y);
        if (look == number_look::current) {
            // The underline scales with the digits: at size 20 it reaches 8 to each side and lies
            // 5 below y.
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, x - size * 0.4, y + size / 4);
            cairo_line_to(cr, x + size * 0.4, y + size / 4);
            cairo_stroke(cr);
        }
    }
}

// `text` centred on x in the font of `size`, made smaller where it would run
// past the panel's sides: "Step 12: remove leaf 12", the long bracket names
// of shapes on many vertices.
static void show_fitted(cairo_t *cr, const std::string &text, double x, double y, double size, bool bold)
{
    // The font must be set before measuring, as the extents depend on it. Width grows in step with
    // size, so one correction is enough: text a quarter too wide at size 12 is set at 9.6.
    set_font(cr, size, bold);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    const double room = panel_width - 20;
    if (extents.width > room)
        set_font(cr, size * room / extents.width, bold);
    show_ink_centred(cr, text, x, y);
}

// The finished tree's facts, as the catalogue gives them; beyond the
// gallery's eight vertices its shape's symmetries in place of a page.
static void draw_place(cairo_t *cr, const pruefer_steps &steps, double x0, double y0)
{
    const std::uint64_t number = index_of_sequence(steps.n, steps.sequence);
    set_font(cr, small_size, false);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // The gallery's tables and pages stop at max_vertices, so larger trees must return before
    // facts_of and tree_cell are reached.
    if (steps.n > max_vertices) {
        const tree t = decode_sequence(steps.n, steps.sequence);
        // Below the sequence's second row.
        show_fitted(cr, "index " + std::to_string(number), x0 + ring_x, y0 + info_y + 4, small_size, false);
        show_fitted(cr,
                    tree_shape_name(steps.n, t.edges) + ", |Aut| = " +
                        std::to_string(automorphism_count(steps.n, t.edges)),
                    x0 + ring_x, y0 + info_y + 18, small_size, false);
        return;
    }
    // Fits an int, as eight vertices give at most 262144 trees.
    const int index = static_cast<int>(number);
    const tree_facts facts = facts_of(steps.n, index);
    const cell c = tree_cell(index);
    show_ink_centred(cr, "index " + std::to_string(index) + ", " + shape_name(steps.n, facts.shape), x0 + ring_x,
                 y0 + info_y);
    show_ink_centred(cr,
                 "page " + std::to_string(c.page) + ", row " + std::to_string(c.row) + ", column " +
                     std::to_string(c.column),
                 x0 + ring_x, y0 + info_y + info_step);
}

// Steps count from 1 and panels from 0. Edges go down first, then dots, faded leaves and the ring,
// and each layer may cover the one before.
static void draw_panel(cairo_t *cr, const pruefer_steps &steps, int step, bool encoding)
{
    const int n = steps.n, panel = step - 1;
    const step_view view = view_of_step(steps, step, encoding);
    double x0, y0;
    panel_origin(n, panel, x0, y0);

    // The half-pixel offset centres a one-pixel line on a pixel row or column, so it isn't smeared
    // over two.
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, x0 + 4.5, y0 + 4.5, panel_width - 9, panel_height - 9);
    cairo_stroke(cr);

    cairo_set_source_rgb(cr, 0, 0, 0);
    show_fitted(cr, view.heading, x0 + ring_x, y0 + heading_y, heading_size, true);

    // This step's edge goes over the others.
    for (int k = 0; k < n - 1; ++k)
        switch (view.looks[k]) {
        case edge_look::finished:
            set_gallery_colour(cr, view.leaf_count);
            stroke_edge(cr, steps, panel, view.edges[k], edge_width);
            break;
        case edge_look::found:
            set_rgb(cr, found_edge_rgb);
            stroke_edge(cr, steps, panel, view.edges[k], edge_width);
            break;
        case edge_look::faint:
            set_rgb(cr, faint_rgb);
            stroke_edge(cr, steps, panel, view.edges[k], faint_edge_width);
            break;
        // The current edge waits for the next loop, which puts it on top; an edge marked none is
        // not drawn at all.
        case edge_look::current:
        case edge_look::none:
            break;
        }
    for (int k = 0; k < n - 1; ++k)
        if (view.looks[k] == edge_look::current) {
            set_rgb(cr, highlight_rgb);
            stroke_edge(cr, steps, panel, view.edges[k], edge_width);
        }

    for (int v = 1; v <= n; ++v) {
        double x, y;
        vertex_centre(n, panel, v, x, y);
        draw_labelled_dot(cr, x0 + ring_x, y0 + ring_y, x, y, dot_radius, label_size, v);
    }
    // The faded leaves in the order they were taken.
    for (int k = 0; k < n - 1; ++k)
        if (view.faded[view.edges[k].from] && k + 1 < step) {
            // Only leaves taken in earlier steps get here: in step 3 those are k = 0 and 1, while
            // the leaf being removed now keeps its normal dot. The disc is slightly smaller than
            // the dot, so the dot's rim still shows.
            double x, y;
            vertex_centre(n, panel, view.edges[k].from, x, y);
            // Drops any current point left by earlier text; otherwise cairo_arc would first join
            // it to the circle with a line.
            cairo_new_path(cr);
            cairo_arc(cr, x, y, dot_radius - 1.5, 0, 2 * M_PI);
            set_rgb(cr, faint_rgb);
            cairo_fill(cr);
        }
    // Labels start at 1, so 0 means that no vertex is ringed.
    if (view.ringed) {
        double x, y;
        vertex_centre(n, panel, view.ringed, x, y);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, dot_radius + 5, 0, 2 * M_PI);
        set_rgb(cr, highlight_rgb);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }

    draw_sequence(cr, view, x0, y0);
    if (step == n - 1)
        draw_place(cr, steps, x0, y0);
}

bool encode_explanation_picture(sink &out, picture_format format, const pruefer_steps &steps, bool encoding,
                                std::string &reason)
{
    // Must be the same grid that panel_origin works out, or panels would fall outside the picture.
    const panel_grid grid = grid_of(steps.n - 1);
    // With n = 4 and the sequence 2 4 the brackets hold "2 4"; with n = 2 they are empty.
    const std::string title = std::string(encoding ? "Encoding" : "Decoding") + " the Pr\u00fcfer sequence (" +
                              spaced_numbers(steps.sequence, 1, steps.n - 2) + ") step by step";
    return encode_cairo_picture(
        out, format, grid.width, grid.height, title,
        [&](cairo_t *cr) {
            // A tree has n - 1 edges and each step deals with one, so this is one panel per edge.
            for (int step = 1; step <= steps.n - 1; ++step)
                draw_panel(cr, steps, step, encoding);
        },
        reason);
}
