// The explorer's core in the browser: every page of every n, each tree's
// catalogue record, its explanation step by step, the reading of a typed
// sequence or edge list, the shapes (drawn by their layout) and leaf counts,
// the pages of one shape or leaf count alone, the counts report, and the catalogue, all
// from the code the export tool uses, behind plain C functions the page
// calls. Each answer is text (JSON or the tool's own text) or pixels, kept
// here until the next call; the page's script only shows them.
#include "catalogue/catalogue.h"
#include "catalogue/explanation.h"
#include "catalogue/facts.h"
#include "catalogue/record.h"
#include "counts/report.h"
#include "drawing/colours.h"
#include "drawing/figure.h"
#include "drawing/page.h"
#include "raster/raster.h"
#include "shapes/choice.h"
#include "shapes/layout.h"
#include "shapes/shapes.h"
#include "shapes/symmetry.h"
#include "trees/edge_colours.h"
#include "trees/explain_view.h"
#include "trees/grid.h"
#include "trees/input.h"
#include "trees/steps.h"
#include "trees/trees.h"

#include <emscripten.h>

#include <string>
#include <vector>

namespace {
std::string answer;   // the last text answer, until the next call
bool started = false;
Uint8 rgba[screen_width * screen_height * 4];   // the last page drawn, as a canvas takes it

// A JSON string, for the few characters our texts could hold that need it.
std::string quoted(const std::string &text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string number_list(const int *values, int count)
{
    std::string out = "[";
    for (int k = 0; k < count; ++k)
        out += (k ? "," : "") + std::to_string(values[k]);
    return out + "]";
}

std::string rgb_of(Uint32 colour)
{
    Uint8 r, g, b;
    SDL_GetRGB(colour, screen->format, &r, &g, &b);
    const int rgb[3] = {r, g, b};
    return number_list(rgb, 3);
}

bool valid_tree(int n, int index)
{
    return n >= min_vertices && n <= max_vertices && index >= 0 && index < tree_count(n);
}

bool valid_page(int n, int page)
{
    return n >= min_vertices && n <= max_vertices && page >= 1 && page <= page_count(n);
}

// The steps as the export tool makes them: decoding from the sequence,
// encoding from the tree's edges.
pruefer_steps steps_of(int n, int index, bool encoding)
{
    const tree_facts facts = facts_of(n, index);
    return encoding ? encode_steps(n, facts.decoded.edges) : decode_steps(n, facts.pruefer);
}

const char *give(const std::string &text)
{
    answer = text;
    return answer.c_str();
}

// The screen as a canvas takes it, RGBA bytes in `rgba`.
Uint8 *screen_rgba()
{
    // Byte by byte from the channels' places where each has 8 bits, as the
    // off-screen surface's do; through SDL_GetRGB, a pixel at a time, else.
    // Locals throughout: a byte store could alias the format.
    const SDL_PixelFormat *format = screen->format;
    const bool whole_bytes = format->Rloss == 0 && format->Gloss == 0 && format->Bloss == 0;
    const int r = format->Rshift, g = format->Gshift, b = format->Bshift;
    Uint8 *out = rgba;
    for (int y = 0; y < screen_height; ++y) {
        const Uint32 *row = pixel_at(0, y);
        if (whole_bytes)
            for (int x = 0; x < screen_width; ++x, out += 4) {
                const Uint32 pixel = row[x];
                out[0] = static_cast<Uint8>(pixel >> r);
                out[1] = static_cast<Uint8>(pixel >> g);
                out[2] = static_cast<Uint8>(pixel >> b);
                out[3] = 255;
            }
        else
            for (int x = 0; x < screen_width; ++x, out += 4) {
                SDL_GetRGB(row[x], format, out, out + 1, out + 2);
                out[3] = 255;
            }
    }
    return rgba;
}

// The choice the page asks for: shape `value` (kind 1) or `value` leaves
// (kind 2); false for anything else or a choice no tree of n has.
bool choice_of(int n, int kind, int value, tree_choice &choice)
{
    if (n < min_vertices || n > max_vertices)
        return false;
    choice = tree_choice{};
    if (kind == 1 && value >= 0 && value < shape_count(n))
        choice.shape = value;
    else if (kind == 2 && value >= fewest_leaves(n) && value <= most_leaves(n))
        choice.leaves = value;
    else
        return false;
    return true;
}

// The chosen trees in index order, kept for the last choice asked for: page
// turns through one choice find them ready.
const std::vector<int> &chosen_of(int n, const tree_choice &choice)
{
    static std::vector<int> trees;
    static int kept_n = 0;
    static tree_choice kept;
    if (kept_n != n || kept.shape != choice.shape || kept.leaves != choice.leaves) {
        trees = chosen_trees(n, choice);
        kept_n = n;
        kept = choice;
    }
    return trees;
}

std::string layout_json(const shape_layout &layout)
{
    std::string x, y, edges;
    for (int v = 1; v <= layout.n; ++v) {
        x += (v > 1 ? "," : "") + std::to_string(layout.x[v]);
        y += (v > 1 ? "," : "") + std::to_string(layout.y[v]);
    }
    for (int k = 0; k < layout.n - 1; ++k)
        edges += std::string(k ? "," : "") + "[" + std::to_string(layout.edges[k].from) + "," +
                 std::to_string(layout.edges[k].to) + "]";
    return "{\"x\":[" + x + "],\"y\":[" + y + "],\"edges\":[" + edges + "]}";
}

// How many trees of n have each leaf count, found once per n.
const int *leaf_totals(int n)
{
    static int totals[max_vertices + 1][max_vertices + 1];
    static bool counted[max_vertices + 1];
    if (!counted[n]) {
        for (int index = 0; index < tree_count(n); ++index)
            ++totals[n][decode_tree(n, index).leaf_count];
        counted[n] = true;
    }
    return totals[n];
}
} // namespace

extern "C" {

// The drawing surface and its colours. 1 when ready, otherwise 0 and
// explorer_text() says why.
EMSCRIPTEN_KEEPALIVE int explorer_start()
{
    if (started)
        return 1;
    if (!open_off_screen()) {
        give(std::string("cannot make an off-screen surface: ") + SDL_GetError());
        return 0;
    }
    if (!map_colours()) {
        give(SDL_GetError());
        close_off_screen();
        return 0;
    }
    started = true;
    return 1;
}

// The last text answer, and its length in bytes (the catalogue of eight
// vertices is 26 MB: the page takes its bytes straight from memory).
EMSCRIPTEN_KEEPALIVE const char *explorer_text()
{
    return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE int explorer_text_length()
{
    return static_cast<int>(answer.size());
}

// The numbers the page lays itself out by: the range of n, the page's and
// a cell's size, and the trees and pages of each n.
EMSCRIPTEN_KEEPALIVE const char *explorer_facts()
{
    int trees[max_vertices + 1] = {}, pages[max_vertices + 1] = {};
    for (int n = min_vertices; n <= max_vertices; ++n) {
        trees[n] = tree_count(n);
        pages[n] = page_count(n);
    }
    return give("{\"min_n\":" + std::to_string(min_vertices) + ",\"max_n\":" + std::to_string(max_vertices) +
                ",\"default_n\":" + std::to_string(window_vertices) + ",\"width\":" + std::to_string(screen_width) +
                ",\"height\":" + std::to_string(screen_height) + ",\"cell\":" + std::to_string(cell_size) +
                ",\"per_page\":" + std::to_string(page_cells) + ",\"columns\":" + std::to_string(page_columns) +
                ",\"trees\":" + number_list(trees, max_vertices + 1) +
                ",\"pages\":" + number_list(pages, max_vertices + 1) + "}");
}

// Page `page` of the trees on n vertices, drawn as the export draws it, as
// 800 x 600 RGBA bytes; null when it cannot be drawn (explorer_text() says
// why).
EMSCRIPTEN_KEEPALIVE Uint8 *explorer_page(int n, int page)
{
    if (!started || !valid_page(n, page)) {
        give("no page " + std::to_string(page) + " of " + std::to_string(n) + " vertices");
        return nullptr;
    }
    if (!draw_page(n, page)) {
        give(std::string("cannot draw the page: ") + SDL_GetError());
        return nullptr;
    }
    return screen_rgba();
}

// "Labelled trees on six vertices - page 4 of 8", as the export titles it.
EMSCRIPTEN_KEEPALIVE const char *explorer_page_title(int n, int page)
{
    return give(valid_page(n, page) ? page_title(n, page) : "");
}

// Which of `count` places, 165 to a page, has its cell on page `page` over
// pixel (x, y); -1 for none.
static int place_at(int count, int page, int x, int y)
{
    const int first = (page - 1) * page_cells;
    for (int place = first; page >= 1 && place < first + page_cells && place < count; ++place) {
        const cell c = tree_cell(place);
        if (x >= c.x - cell_size / 2 && x < c.x + cell_size / 2 && y >= c.y - cell_size / 2 &&
            y < c.y + cell_size / 2)
            return place;
    }
    return -1;
}

// The tree whose cell holds pixel (x, y) of the page, or -1.
EMSCRIPTEN_KEEPALIVE int explorer_tree_at(int n, int page, int x, int y)
{
    return valid_page(n, page) ? place_at(tree_count(n), page, x, y) : -1;
}

// The tree's catalogue record: {"names": [...], "values": [...]}, and the
// colour of its edges.
EMSCRIPTEN_KEEPALIVE const char *explorer_record(int n, int index)
{
    if (!started || !valid_tree(n, index))
        return give("");
    const tree_record record = record_of(n, index);
    std::string names, values;
    for (int k = 0; k < record_field_count; ++k) {
        names += (k ? "," : "") + quoted(record_field_names[k]);
        values += (k ? "," : "") + quoted(record.fields[k]);
    }
    return give("{\"names\":[" + names + "],\"values\":[" + values + "],\"rgb\":" +
                rgb_of(palette[decode_tree(n, index).leaf_count]) + "}");
}

// The explanation exactly as `tree-gallery-export --explain SEQ -` (or
// --explain-edges, encoding) writes it.
EMSCRIPTEN_KEEPALIVE const char *explorer_explanation(int n, int index, int encoding)
{
    if (!started || !valid_tree(n, index))
        return give("");
    return give(explanation_text(steps_of(n, index, encoding != 0), encoding != 0));
}

// One step of the explanation as its panel shows it: the ring's dots and
// labels, the edges with their looks, the ringed leaf, the sequence's
// numbers and looks, in the panel's pixels.
EMSCRIPTEN_KEEPALIVE const char *explorer_step(int n, int index, int encoding, int step)
{
    if (!started || !valid_tree(n, index) || step < 1 || step > n - 1)
        return give("");
    const step_view view = view_of_step(steps_of(n, index, encoding != 0), step, encoding != 0);
    static const char *const edge_looks[] = {"none", "found", "faint", "current", "finished"};
    static const char *const number_looks[] = {"plain", "current", "faint"};
    std::string dots, edges, numbers;
    for (int v = 1; v <= n; ++v) {
        double x, y, lx, ly;
        ring_dot(vertex_angle(n, v), x, y);
        label_centre(ring_x, ring_y, x, y, dot_radius, label_size, lx, ly);
        dots += std::string(v > 1 ? "," : "") + "{\"label\":" + std::to_string(v) + ",\"x\":" + std::to_string(x) +
                ",\"y\":" + std::to_string(y) + ",\"label_x\":" + std::to_string(lx) +
                ",\"label_y\":" + std::to_string(ly) + ",\"faded\":" + (view.faded[v] ? "true" : "false") + "}";
    }
    for (int k = 0; k < n - 1; ++k)
        edges += std::string(k ? "," : "") + "{\"from\":" + std::to_string(view.edges[k].from) +
                 ",\"to\":" + std::to_string(view.edges[k].to) + ",\"look\":\"" +
                 edge_looks[static_cast<int>(view.looks[k])] + "\"}";
    for (int k = 1; k <= n - 2; ++k)
        numbers += std::string(k > 1 ? "," : "") + "{\"text\":" + quoted(view.numbers[k]) + ",\"look\":\"" +
                   number_looks[static_cast<int>(view.number_looks[k])] + "\"}";
    const auto rgb = [](const int c[3]) { return number_list(c, 3); };
    return give("{\"step\":" + std::to_string(step) + ",\"steps\":" + std::to_string(n - 1) +
                ",\"heading\":" + quoted(view.heading) + ",\"caption\":" + quoted(view.caption) +
                ",\"width\":" + std::to_string(panel_width) + ",\"height\":" + std::to_string(panel_height) +
                ",\"dot_radius\":" + std::to_string(dot_radius) + ",\"label_size\":" + std::to_string(label_size) +
                ",\"edge_width\":" + std::to_string(edge_width) +
                ",\"faint_edge_width\":" + std::to_string(faint_edge_width) + ",\"ringed\":" +
                std::to_string(view.ringed) + ",\"colours\":{\"highlight\":" + rgb(highlight_rgb) +
                ",\"found\":" + rgb(found_edge_rgb) + ",\"faint\":" + rgb(faint_rgb) +
                ",\"finished\":" + rgb_of(palette[view.leaf_count]) + "},\"dots\":[" + dots +
                "],\"edges\":[" + edges + "],\"numbers\":[" + numbers + "]}");
}

// A typed Pruefer sequence or edge list, read as --explain and
// --explain-edges read them (a dash makes it an edge list): {"n", "index",
// "encoding"}, or {"error"} with the tool's message "what 'piece'".
EMSCRIPTEN_KEEPALIVE const char *explorer_find(const char *typed)
{
    const std::string text = typed;
    input_fault fault;
    int n = 0;
    if (text.find('-') != std::string::npos) {
        edge edges[max_vertices - 1];
        if (!read_edges(text, n, edges, fault))
            return give("{\"error\":" + quoted(fault.what + " '" + fault.piece + "'") + "}");
        const pruefer_steps steps = encode_steps(n, edges);
        return give("{\"n\":" + std::to_string(n) + ",\"index\":" +
                    std::to_string(index_of_sequence(n, steps.sequence)) + ",\"encoding\":true}");
    }
    int seq[max_vertices - 1];
    if (!read_sequence(text, n, seq, fault))
        return give("{\"error\":" + quoted(fault.what + " '" + fault.piece + "'") + "}");
    return give("{\"n\":" + std::to_string(n) + ",\"index\":" + std::to_string(index_of_sequence(n, seq)) +
                ",\"encoding\":false}");
}

// The shapes of n and its leaf counts (leaves, colour name, colour, trees).
// A shape: its name, its trees, |Aut| and "360 = 720/2" as the shapes
// picture writes it, and its drawing: vertex v of the layout at (x[v-1],
// y[v-1]), y downwards, neighbours about one unit apart, and its edges.
EMSCRIPTEN_KEEPALIVE const char *explorer_kinds(int n)
{
    if (!started || n < min_vertices || n > max_vertices)
        return give("");
    std::string shapes, leaves;
    for (int s = 0; s < shape_count(n); ++s)
        shapes += std::string(s ? "," : "") + "{\"name\":" + quoted(shape_name(n, s)) +
                  ",\"trees\":" + std::to_string(trees_of_shape(n, s)) + ",\"automorphisms\":" +
                  std::to_string(shape_automorphisms(n, s)) + ",\"formula\":" +
                  quoted(shape_count_text(n, s)) +
                  ",\"layout\":" + layout_json(shape_layout_of(n, s)) + "}";
    const int *totals = leaf_totals(n);
    for (int k = 0; k <= n; ++k)
        if (totals[k] > 0)
            leaves += std::string(leaves.empty() ? "" : ",") + "{\"leaves\":" + std::to_string(k) +
                      ",\"colour\":" + quoted(edge_colour_name(k)) + ",\"rgb\":" + rgb_of(palette[k]) +
                      ",\"trees\":" + std::to_string(totals[k]) + "}";
    return give("{\"shapes\":[" + shapes + "],\"leaves\":[" + leaves + "]}");
}

// The cells of a page, each {"index", "x", "y", "match"}: match tells
// whether the tree is of shape `value` (kind 1) or has `value` leaves
// (kind 2); kind 0 matches every tree. With the counts on the page and
// among all trees of n.
EMSCRIPTEN_KEEPALIVE const char *explorer_cells(int n, int page, int kind, int value)
{
    if (!started || !valid_page(n, page))
        return give("");
    tree_choice choice;   // kind 0: every tree
    const bool known = kind == 0 || choice_of(n, kind, value, choice);
    std::string cells;
    int on_page = 0;
    const int first = (page - 1) * page_cells;
    for (int index = first; index < first + page_cells && index < tree_count(n); ++index) {
        const cell c = tree_cell(index);
        const bool match = known && chosen(n, index, choice);
        on_page += match;
        cells += std::string(index > first ? "," : "") + "[" + std::to_string(index) + "," + std::to_string(c.x) +
                 "," + std::to_string(c.y) + "," + (match ? "1" : "0") + "]";
    }
    int all = tree_count(n);
    if (kind == 1)
        all = value >= 0 && value < shape_count(n) ? trees_of_shape(n, value) : 0;
    else if (kind == 2)
        all = value >= 0 && value <= n ? leaf_totals(n)[value] : 0;
    return give("{\"cells\":[" + cells + "],\"on_page\":" + std::to_string(on_page) +
                ",\"all\":" + std::to_string(all) + "}");
}

// The catalogue of n as `--vertices N --catalogue -` writes it.
EMSCRIPTEN_KEEPALIVE const char *explorer_catalogue(int n)
{
    if (!started || n < min_vertices || n > max_vertices)
        return give("");
    return give(catalogue_text(n));
}

// The trees of one shape (kind 1, shape `value`) or leaf count (kind 2,
// `value` leaves) alone, as --shape and --leaves page them: {"trees",
// "pages", "words"}, or "" for a choice no tree has.
EMSCRIPTEN_KEEPALIVE const char *explorer_chosen(int n, int kind, int value)
{
    tree_choice choice;
    if (!started || !choice_of(n, kind, value, choice) || chosen_of(n, choice).empty())
        return give("");
    const int count = static_cast<int>(chosen_of(n, choice).size());
    return give("{\"trees\":" + std::to_string(count) + ",\"pages\":" + std::to_string(chosen_page_count(count)) +
                ",\"words\":" + quoted(choice_words(n, choice)) + "}");
}

// The shape of n named `name` ("spider 3-1-1"), or -1.
EMSCRIPTEN_KEEPALIVE int explorer_shape_named(int n, const char *name)
{
    return n >= min_vertices && n <= max_vertices ? shape_named(n, name) : -1;
}

// The name of shape `shape` of n, for the address, or "".
EMSCRIPTEN_KEEPALIVE const char *explorer_shape_name(int n, int shape)
{
    return give(n >= min_vertices && n <= max_vertices && shape >= 0 && shape < shape_count(n) ? shape_name(n, shape)
                                                                                               : "");
}

// Page `page` of the chosen trees as `--shape NAME --page P` (or --leaves)
// draws it, as RGBA bytes; null when there is no such page.
EMSCRIPTEN_KEEPALIVE Uint8 *explorer_chosen_page(int n, int kind, int value, int page)
{
    tree_choice choice;
    if (!started || !choice_of(n, kind, value, choice)) {
        give("no such choice of trees on " + std::to_string(n) + " vertices");
        return nullptr;
    }
    const std::vector<int> &trees = chosen_of(n, choice);
    const int count = static_cast<int>(trees.size());
    if (page < 1 || page > chosen_page_count(count)) {
        give("no page " + std::to_string(page) + " of these trees");
        return nullptr;
    }
    if (!draw_chosen_page(n, trees.data(), count, page)) {
        give(std::string("cannot draw the page: ") + SDL_GetError());
        return nullptr;
    }
    return screen_rgba();
}

// "Labelled paths on six vertices - page 1 of 3", as the export titles it.
EMSCRIPTEN_KEEPALIVE const char *explorer_chosen_title(int n, int kind, int value, int page)
{
    tree_choice choice;
    if (!started || !choice_of(n, kind, value, choice))
        return give("");
    const int pages = chosen_page_count(static_cast<int>(chosen_of(n, choice).size()));
    return give(page >= 1 && page <= pages ? chosen_title(n, choice_words(n, choice), page, pages) : "");
}

// The cells of a page of the chosen trees, as explorer_cells gives them
// (every one a match).
EMSCRIPTEN_KEEPALIVE const char *explorer_chosen_cells(int n, int kind, int value, int page)
{
    tree_choice choice;
    if (!started || !choice_of(n, kind, value, choice))
        return give("");
    const std::vector<int> &trees = chosen_of(n, choice);
    const int count = static_cast<int>(trees.size());
    if (page < 1 || page > chosen_page_count(count))
        return give("");
    std::string cells;
    const int first = (page - 1) * page_cells;
    for (int place = first; place < first + page_cells && place < count; ++place) {
        const cell c = tree_cell(place);
        cells += std::string(place > first ? "," : "") + "[" + std::to_string(trees[place]) + "," +
                 std::to_string(c.x) + "," + std::to_string(c.y) + ",1]";
    }
    const int on_page = (count < first + page_cells ? count : first + page_cells) - first;
    return give("{\"cells\":[" + cells + "],\"on_page\":" + std::to_string(on_page) +
                ",\"all\":" + std::to_string(count) + "}");
}

// The tree whose cell on a page of the chosen trees holds pixel (x, y), or -1.
EMSCRIPTEN_KEEPALIVE int explorer_chosen_tree_at(int n, int kind, int value, int page, int x, int y)
{
    tree_choice choice;
    if (!started || !choice_of(n, kind, value, choice))
        return -1;
    const std::vector<int> &trees = chosen_of(n, choice);
    const int place = place_at(static_cast<int>(trees.size()), page, x, y);
    return place >= 0 ? trees[place] : -1;
}

// The counts report of n as `--vertices N --counts -` writes it.
EMSCRIPTEN_KEEPALIVE const char *explorer_counts(int n)
{
    if (!started || n < min_vertices || n > max_vertices)
        return give("");
    return give(counts_report_of(n).text);
}

} // extern "C"
