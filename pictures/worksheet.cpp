/*
 * Makes a PDF of Prüfer sequence exercises followed by their answers. The request's vertex count,
 * number of exercises and seed settle the trees, which alternate between decoding and encoding;
 * the steps worked out for each serve both the question and its answer. Answers are given their
 * places before any drawing, because every footer prints the total number of pages. The drawing
 * functions share one cairo context, and those that change its colour put black back, which the
 * text after them relies on.
 */
#include "pictures/worksheet.h"

#include "catalogue/explanation.h"
#include "drawing/figure.h"
#include "formats/cairo_stream.h"
#include "pictures/vertex_ring.h"
#include "shapes/layout.h"
#include "trees/exercises.h"
#include "trees/explain_view.h"
#include "trees/text.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cmath>
#include <sstream>

// A4 portrait in points, and where things stand on it.
constexpr double page_width = 595.28, page_height = 841.89;
constexpr double margin = 50;
// Four slots of 165 from 118 end at 778, clear of the footer's baseline at 813.89. A change to
// either height or to the count has to keep that.
constexpr double items_top = 118, item_height = 165;
constexpr int items_a_page = 4;
constexpr double footer_y = page_height - 28;
// Leaves 701.89 points a page for answers.
constexpr double answers_top = 92, answers_bottom = footer_y - 20;
constexpr double heading_line = 16, step_line = 12.5, answer_gap = 10;
// The drawing beside each exercise: its centre, and the room it has.
constexpr double drawing_x = 430, drawing_dy = 82, drawing_room_x = 210, drawing_room_y = 125;
constexpr double ring = 52, ring_dot_radius = 3.5, ring_label_size = 10;
constexpr double node_radius = 8, node_label_size = 9;
// The boxes share the line with the drawing, whose room starts at 430 - 210 / 2 = 325. Eleven
// boxes fit before it, the last ending at 50 + 10 * 24 + 20 = 310.
constexpr double box_size = 20, box_step = 24;

std::vector<exercise> worksheet_exercises(const worksheet_request &request)
{
    std::vector<exercise> out;
    // encode_worksheet indexes the result by request.exercises, so there must be that many trees
    // here.
    const std::vector<std::uint64_t> trees = exercise_trees(request.n, request.exercises, request.seed);
    for (size_t k = 0; k < trees.size(); ++k) {
        int seq[max_tree_vertices - 1];
        pruefer_sequence(request.n, trees[k], seq);
        // k counts from 0, so the printed exercises 1, 3 and 5 are decoding and 2 and 4 encoding.
        const bool encoding = k % 2 == 1;
        // Encoding starts from the tree, as the reader sees it: its edges.
        const pruefer_steps decoded = decode_steps(request.n, seq);
        out.push_back({encoding, encoding ? encode_steps(request.n, decoded.edges) : decoded});
    }
    return out;
}

static std::string comma_sequence(const pruefer_steps &steps)
{
    // The steps keep their sequence from index 1, with n - 2 numbers; two vertices give "()".
    std::string text;
    for (int k = 1; k <= steps.n - 2; ++k)
        text += (k > 1 ? ", " : "") + std::to_string(steps.sequence[k]);
    return "(" + text + ")";
}

static std::string edge_list(const pruefer_steps &steps)
{
    // put_edges returns the length it wrote, so the string does not depend on a closing zero. The
    // buffer allows 8 characters for each of at most max_tree_vertices - 1 edges, with 8 to spare.
    char text[8 * max_tree_vertices];
    return std::string(text, put_edges(text, steps.edges, steps.n - 1));
}

std::string answer_heading(const exercise &e)
{
    // An encoding answer names the tree by its edges, since the drawing is back on the exercise
    // page.
    return e.encoding ? "Encode the tree " + edge_list(e.steps) : "Decode " + comma_sequence(e.steps);
}

std::string worksheet_footer(const worksheet_request &request)
{
    // The command repeats every request value that the exercises are made from. A new one that
    // changes the sheet has to be added here too, or the command would make a different sheet.
    return "Seed " + std::to_string(request.seed) + ": tree-gallery-export --worksheet FILE --vertices " +
           std::to_string(request.n) + " --exercises " + std::to_string(request.exercises) + " --seed " +
           std::to_string(request.seed) + " makes this sheet again.";
}

// The step lines of an answer, as the explanation writes them.
static std::vector<std::string> step_lines(const exercise &e)
{
    std::vector<std::string> lines;
    std::istringstream in(explanation_text(e.steps, e.encoding));
    // Picks lines by their first five characters, so these answers depend on explanation_text's
    // wording: other openings are dropped without an error.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("step ", 0) == 0)
            lines.push_back(line);
    return lines;
}

namespace {
// Where each answer goes: its page among the answer pages, and its top.
struct answer_place {
    int page;
    double top;
};
} // namespace

static double answer_height(int n)
{
    // Heading, n - 1 steps, the result line and a gap: 26 + 12.5 n, or 101 points for six
    // vertices. draw_answer advances by the same line heights, so more than n - 1 step lines would
    // run towards the next answer.
    return heading_line + (n - 1) * step_line + step_line + answer_gap;
}

static std::vector<answer_place> answer_places(const worksheet_request &request)
{
    std::vector<answer_place> places;
    int page = 0;
    double top = answers_top;
    for (int k = 0; k < request.exercises; ++k) {
        // Starts a new page when the answer would not fit, but not from the top of an empty one:
        // an answer taller than a page would only leave a blank page before it. On six vertices
        // six answers fit; the seventh would end at 698 + 101 = 799, past 793.89.
        if (top + answer_height(request.n) > answers_bottom && top > answers_top) {
            ++page;
            top = answers_top;
        }
        places.push_back({page, top});
        top += answer_height(request.n);
    }
    return places;
}

static void text_at(cairo_t *cr, const std::string &text, double x, double y, double size, bool bold)
{
    set_font(cr, size, bold);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

static void draw_footer(cairo_t *cr, const worksheet_request &request, int page, int pages)
{
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
    text_at(cr, worksheet_footer(request), margin, footer_y, 8, false);
    const std::string number = "Page " + std::to_string(page) + " of " + std::to_string(pages);
    set_font(cr, 8, false);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, number.c_str(), &extents);
    // Right-aligned by its advance, so the number ends at the margin however many digits it has.
    cairo_move_to(cr, page_width - margin - extents.x_advance, footer_y);
    cairo_show_text(cr, number.c_str());
    cairo_set_source_rgb(cr, 0, 0, 0);
}

// n labelled dots on a ring, as the gallery places them, with no edges.
static void draw_empty_ring(cairo_t *cr, int n, double cx, double cy)
{
    for (int v = 1; v <= n; ++v) {
        const double a = vertex_angle(n, v);
        // The sine is subtracted because cairo's y grows downwards while the angles turn
        // anticlockwise.
        draw_labelled_dot(cr, cx, cy, cx + ring * std::cos(a), cy - ring * std::sin(a), ring_dot_radius,
                          ring_label_size, v);
    }
}

// The tree drawn as its shape, each vertex a ringed disc with its label.
static void draw_shaped_tree(cairo_t *cr, const pruefer_steps &steps, double cx, double cy)
{
    // The layout numbers the vertices its own way: positions and edges go by that number, and
    // l.label gives the tree's label to print.
    const shape_layout l = layout_of(steps.n, steps.edges);
    double left = l.x[1], right = l.x[1], top = l.y[1], bottom = l.y[1];
    for (int v = 1; v <= l.n; ++v) {
        left = std::min(left, l.x[v]);
        right = std::max(right, l.x[v]);
        top = std::min(top, l.y[v]);
        bottom = std::max(bottom, l.y[v]);
    }
    // Discs are placed by their centres, so a diameter is held back, leaving 194 x 109. A layout 5
    // units wide and 1 high is drawn at min(45, 194 / 5, 109 / 1) = 38.8 points a unit.
    const double room_x = drawing_room_x - 2 * node_radius, room_y = drawing_room_y - 2 * node_radius;
    double scale = 45;
    if (right > left)
        scale = std::min(scale, room_x / (right - left));
    if (bottom > top)
        scale = std::min(scale, room_y / (bottom - top));
    auto at = [&](int v, double &x, double &y) {
        x = cx + (l.x[v] - (left + right) / 2) * scale;
        y = cy + (l.y[v] - (top + bottom) / 2) * scale;
    };
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.5);
    // Edges go first, so that the white discs cover their ends and no line runs through a label.
    for (int k = 0; k < l.n - 1; ++k) {
        double x0, y0, x1, y1;
        at(l.edges[k].from, x0, y0);
        at(l.edges[k].to, x1, y1);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_stroke(cr);
    }
    for (int v = 1; v <= l.n; ++v) {
        double x, y;
        at(v, x, y);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, node_radius, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1, 1, 1);
        // Keeps the circle's path, which the black outline then strokes.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        const std::string label = std::to_string(l.label[v]);
        set_font(cr, node_label_size, true);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, label.c_str(), &extents);
        cairo_move_to(cr, x - extents.x_bearing - extents.width / 2, y - extents.y_bearing - extents.height / 2);
        cairo_show_text(cr, label.c_str());
    }
}

static void draw_exercise(cairo_t *cr, int number, const exercise &e, double top)
{
    const int n = e.steps.n;
    // The first slot starts exactly at items_top, so the dividing line appears between exercises
    // and not under the rules.
    if (top > items_top) {
        cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
        cairo_set_line_width(cr, 0.5);
        cairo_move_to(cr, margin, top);
        cairo_line_to(cr, page_width - margin, top);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
    }
    const std::string heading =
        std::to_string(number) + ". " + (e.encoding ? "Encode this tree" : "Decode " + comma_sequence(e.steps));
    text_at(cr, heading, margin, top + 26, 13, true);
    if (!e.encoding) {
        text_at(cr, "Draw its " + std::to_string(n - 1) + " edges on the ring.", margin, top + 46, 10, false);
        draw_empty_ring(cr, n, drawing_x, top + drawing_dy);
        return;
    }
    text_at(cr, "Write its sequence, a number a box.", margin, top + 46, 10, false);
    // The dividing line may have left the width at 0.5, so it is set again for the boxes.
    cairo_set_line_width(cr, 1);
    // One box for each number of the sequence: six vertices give four, starting at 50, 74, 98 and
    // 122.
    for (int k = 0; k < n - 2; ++k) {
        cairo_rectangle(cr, margin + k * box_step, top + 60, box_size, box_size);
        cairo_stroke(cr);
    }
    draw_shaped_tree(cr, e.steps, drawing_x, top + drawing_dy);
}

static void draw_answer(cairo_t *cr, int number, const exercise &e, double top)
{
    // The first baseline is 12 below the top and each line adds 12.5, so on six vertices the
    // result stands at 87 of the 101 points reserved.
    double y = top + heading_line - 4;
    text_at(cr, std::to_string(number) + ". " + answer_heading(e), margin, y, 11, true);
    for (const std::string &line : step_lines(e)) {
        y += step_line;
        text_at(cr, line, margin + 12, y, 9.5, false);
    }
    y += step_line;
    const std::string answer = e.encoding ? "The sequence: " + comma_sequence(e.steps) : "The tree: " + edge_list(e.steps);
    text_at(cr, answer, margin + 12, y, 9.5, true);
}

static void draw_rules(cairo_t *cr, const worksheet_request &request)
{
    // By these rules (1, 4, 4, 1) on six vertices joins 2-1, 3-4, 5-4 and 4-1, and 1-6 is left as
    // the last edge.
    text_at(cr, std::string("Pr\u00fcfer sequences on ") + number_word(request.n) + " vertices", margin, 62, 18, true);
    text_at(cr,
            "Decode: join the smallest leaf not in the rest of the sequence to its first number; the last two "
            "vertices",
            margin, 84, 9.5, false);
    text_at(cr, "left make the last edge. Encode: remove the smallest leaf and write down its neighbour, until two "
                "are left.",
            margin, 97, 9.5, false);
}

bool encode_worksheet(sink &out, const worksheet_request &request, std::string &reason)
{
    const std::vector<exercise> exercises = worksheet_exercises(request);
    const std::vector<answer_place> places = answer_places(request);
    // Rounded up: ten exercises take (10 + 3) / 4 = 3 pages. On six vertices their answers take
    // two more, so the footers say "of 5".
    const int exercise_pages = (request.exercises + items_a_page - 1) / items_a_page;
    const int pages = exercise_pages + (places.empty() ? 0 : places.back().page + 1);

    // Cairo passes the file to `out` in pieces as it is produced, so `out` has to outlive the
    // surface.
    cairo_surface_t *surface = cairo_pdf_surface_create_for_stream(write_to_sink, &out, page_width, page_height);
    const std::string title = std::string("Pr\u00fcfer sequences on ") + number_word(request.n) +
                              " vertices: worksheet and answers, seed " + std::to_string(request.seed);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "tree-gallery-export");
    // No date, so that the same request gives the same file.
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "");
    cairo_t *cr = cairo_create(surface);

    for (int page = 0; page < exercise_pages; ++page) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        draw_rules(cr, request);
        for (int slot = 0; slot < items_a_page; ++slot) {
            const int k = page * items_a_page + slot;
            // The last exercise page may have slots left over, which stay blank.
            if (k < request.exercises)
                draw_exercise(cr, k + 1, exercises[k], items_top + slot * item_height);
        }
        draw_footer(cr, request, page + 1, pages);
        cairo_show_page(cr);
    }
    for (int page = 0; exercise_pages + page < pages; ++page) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        text_at(cr, page == 0 ? "Answers" : "Answers, continued", margin, 62, 18, true);
        // Each page goes through all the answers and draws those placed on it, so their order and
        // numbers match the exercises.
        for (int k = 0; k < request.exercises; ++k)
            if (places[k].page == page)
                draw_answer(cr, k + 1, exercises[k], places[k].top);
        draw_footer(cr, request, exercise_pages + page + 1, pages);
        cairo_show_page(cr);
    }
    // A cairo context keeps its first error and ignores later drawing, so one check after all the
    // pages is enough. It has to be read before the context is destroyed.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    return finish_surface(surface, status, out, reason);
}
