/*
 * Turns a view's numbers or a user's typed text into JSON strings, keeping no state between calls.
 * Page questions first resolve n, kind and value into a tree choice, then walk the choice's
 * places, each giving a tree and a cell. Tree questions check the index, then derive the record,
 * steps or drawing from it. Typed text goes the other way, to a sequence and from that to an
 * index. A request out of range yields an empty string or -1, while unreadable typing yields an
 * object with an error sentence.
 */
#include "explorer/answers.h"

#include "catalogue/explanation.h"
#include "catalogue/facts.h"
#include "catalogue/record.h"
#include "counts/formulas.h"
#include "counts/report.h"
#include "drawing/figure.h"
#include "drawing/page.h"
#include "explorer/json.h"
#include "raster/raster.h"
#include "shapes/layout.h"
#include "shapes/shapes.h"
#include "trees/edge_colours.h"
#include "trees/explain_view.h"
#include "trees/grid.h"
#include "trees/input.h"
#include "trees/steps.h"
#include "trees/text.h"
#include "trees/trees.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {
// The count is narrowed to int, so n must be one the gallery knows; leaves_answer checks that
// before it calls.
int trees_with(int n, int leaves)
{
    return static_cast<int>(trees_with_leaves(n, leaves));
}

// The colour table is indexed directly by leaf count with no bounds check here, so callers pass a
// count taken from a real tree or from the range between fewest_leaves and most_leaves.
std::string rgb_json(int leaves)
{
    const int rgb[3] = {edge_colours[leaves].r, edge_colours[leaves].g, edge_colours[leaves].b};
    return json_numbers(rgb, 3);
}

// "trees-6-shape-spider-3-1-1": the start of a download's name, no space
// or percent sign in it.
std::string file_stem(int n, int kind, int value)
{
    std::string stem = "trees-" + std::to_string(n);
    if (kind == one_shape) {
        std::string name = shape_name(n, value);
        // Shape names hold spaces, as in "spider 3 1 1", which becomes "spider-3-1-1" in the file
        // name.
        for (char &c : name)
            if (c == ' ')
                c = '-';
        stem += "-shape-" + name;
    } else if (kind == one_leaf_count) {
        stem += "-leaves-" + std::to_string(value);
    }
    return stem;
}

// How the marking choice is named in its sentence: "Shape star", "3 leaves (red)".
std::string mark_name(int n, int kind, int value)
{
    if (kind == one_shape)
        return std::string("Shape ") + shape_name(n, value);
    return std::to_string(value) + " leaves (" + edge_colour_name(value) + ")";
}
} // namespace

// Gathers the limits and sizes from the same constants the other answers use, so a change to one
// of them reaches the page through this answer.
std::string facts_answer()
{
    std::string views;
    for (int k = 0; k < view_name_count; ++k)
        views += (k ? "," : "") + json_string(view_names[k]);
    return "{" + json_member("min_n", min_vertices) + "," + json_member("max_n", max_vertices) + "," +
           json_member("max_tree_n", max_tree_vertices) + "," +
           json_member("default_n", window_vertices) + "," + json_member("width", screen_width) + "," +
           json_member("height", screen_height) + "," + json_member("cell", cell_size) + "," +
           json_member("columns", page_columns) + "," + json_member("views", "[" + views + "]") + "}";
}

// Repeats page_answer's range test because it can also be called alone; page_answer takes its own
// title from here, so the two agree.
std::string title_of_page(int n, int kind, int value, int page)
{
    tree_choice choice;
    if (!choice_of(n, kind, value, choice) || page < 1 || page > pages_of(n, choice))
        return "";
    return chosen_title(n, choice_words(n, choice), page, pages_of(n, choice));
}

// A bad choice or page number gives "", but a bad marking does not: the page is then answered with
// nothing marked.
std::string page_answer(int n, int kind, int value, int page, int mark_kind, int mark_value)
{
    tree_choice choice, marking;
    if (!choice_of(n, kind, value, choice) || page < 1 || page > pages_of(n, choice))
        return "";
    // The marking is filled in only when a kind is asked for and choice_of accepts it, so it must
    // not be read unless marks is true.
    const bool marks = mark_kind != all_trees && choice_of(n, mark_kind, mark_value, marking);
    const int size = choice_size(n, choice), pages = pages_of(n, choice);
    // Places count from 0 across the whole choice and pages from 1, so page 1 starts at place 0
    // and page 2 at place page_cells.
    const int first = (page - 1) * page_cells;
    // One past the last place on the page; the last page may be only partly filled, so the end is
    // cut at the choice's size.
    const int end = first + page_cells < size ? first + page_cells : size;
    std::string cells = "[";
    // A rough guess of 48 bytes per cell saves most regrowth; a longer text still fits, as the
    // string grows when needed.
    cells.reserve(page_cells * 48);
    int marked = 0;
    for (int place = first; place < end; ++place) {
        const int tree = tree_at_place(n, choice, place);
        const cell c = tree_cell(place);
        // Marking is tested on the tree's index, not on its place, because the two differ when the
        // page shows one shape or leaf count.
        const bool is_marked = marks && chosen(n, tree, marking);
        marked += is_marked;
        cells += place > first ? ",{" : "{";
        append_member(cells, "tree", tree);
        cells += ',';
        append_member(cells, "x", c.x);
        cells += ',';
        append_member(cells, "y", c.y);
        cells += ',';
        append_flag(cells, "marked", is_marked);
        cells += '}';
    }
    cells += ']';
    const std::string words = choice_words(n, choice);
    const std::string title = title_of_page(n, kind, value, page);
    const int first_tree = tree_at_place(n, choice, first), last_tree = tree_at_place(n, choice, end - 1);
    // Trees are named by their index, from 0, as the card and the catalogue name them.
    std::string which = kind == all_trees
                            ? "trees " + std::to_string(first_tree) + " to " + std::to_string(last_tree) + " of " +
                                  std::to_string(size)
                            : std::to_string(end - first) + " of the " + std::to_string(size) + " " + words +
                                  ", trees " + std::to_string(first_tree) + " to " + std::to_string(last_tree);
    const std::string label = title + ": " + which + ", each a small figure in its cell, " +
                              std::to_string(page_columns) + " to a row";
    // A page that already shows one choice gets the sentence about that choice, whatever is
    // marked; the count of marked trees is told only on pages of all trees.
    std::string marked_said;
    if (kind != all_trees)
        marked_said = "Only the " + words + ": " + std::to_string(end - first) + " on this page, " +
                      std::to_string(size) + " of all " + std::to_string(tree_count(n)) + " trees on " +
                      std::to_string(n) + " vertices. Choosing one shows it among all trees.";
    else if (marks)
        marked_said = mark_name(n, mark_kind, mark_value) + ": " + std::to_string(marked) + " of the " +
                      std::to_string(end - first) + " trees on this page, " +
                      std::to_string(choice_size(n, marking)) + " of all " + std::to_string(tree_count(n)) +
                      " trees on " + std::to_string(n) + " vertices.";
    else
        marked_said = "Choose a shape or a leaf count to mark its trees on the page.";
    return "{" + json_text_member("title", title) + "," + json_member("page", page) + "," +
           json_member("pages", pages) + "," + json_member("trees", size) + "," + json_member("first", first_tree) +
           "," + json_member("last", last_tree) + "," + json_text_member("words", words) + "," +
           json_text_member("label", label) + "," + json_text_member("said", title + ": " + which + ".") + "," +
           json_text_member("marked", marked_said) + "," + json_flag("marking", marks) + "," +
           json_text_member("file", file_stem(n, kind, value) + "-page-" + std::to_string(page) + ".png") + "," +
           json_member("cells", cells) + "}";
}

// The inverse of the cells in page_answer: it walks the same places through tree_cell, so a pixel
// finds the tree listed at that spot.
int tree_at(int n, int kind, int value, int page, int x, int y)
{
    tree_choice choice;
    if (!choice_of(n, kind, value, choice) || page < 1 || page > pages_of(n, choice))
        return -1;
    const int first = (page - 1) * page_cells, size = choice_size(n, choice);
    for (int place = first; place < first + page_cells && place < size; ++place) {
        const cell c = tree_cell(place);
        // Each cell takes its left and top border but not its right and bottom ones, so touching
        // cells never share a pixel. With a cell size of 10 and a centre at 15, x from 10 to 19
        // belongs and 20 goes to the next cell.
        if (x >= c.x - cell_size / 2 && x < c.x + cell_size / 2 && y >= c.y - cell_size / 2 &&
            y < c.y + cell_size / 2)
            return tree_at_place(n, choice, place);
    }
    // Reached for a pixel outside the cells, or over the unfilled part of the last page.
    return -1;
}

std::string leaves_answer(int n)
{
    if (!known_n(n))
        return "";
    std::string leaves;
    for (int k = fewest_leaves(n); k <= most_leaves(n); ++k) {
        const int trees = trees_with(n, k);
        // A leaf count without trees would put a colour in the key that no tree of this n has.
        if (trees == 0)
            continue;
        // For n = 6 and k = 3 this reads "3 leaves, red (720 trees)".
        const std::string label =
            std::to_string(k) + " leaves, " + edge_colour_name(k) + " (" + std::to_string(trees) + " trees)";
        leaves += std::string(leaves.empty() ? "" : ",") + "{" + json_member("leaves", k) + "," +
                  json_text_member("colour", edge_colour_name(k)) + "," + json_member("rgb", rgb_json(k)) + "," +
                  json_member("trees", trees) + "," + json_text_member("label", label) + "}";
    }
    return "{" + json_member("leaves", "[" + leaves + "]") + "}";
}

std::string shapes_answer(int n)
{
    if (!known_n(n))
        return "";
    std::string shapes;
    for (int s = 0; s < shape_count(n); ++s) {
        const shape_layout layout = shape_layout_of(n, s);
        std::string x, y, edges;
        // Coordinates are stored by vertex label, from 1, while the edges below are stored from 0;
        // a tree on n vertices has n - 1 of them.
        for (int v = 1; v <= layout.n; ++v) {
            x += (v > 1 ? "," : "") + std::to_string(layout.x[v]);
            y += (v > 1 ? "," : "") + std::to_string(layout.y[v]);
        }
        for (int k = 0; k < layout.n - 1; ++k) {
            const int ends[2] = {layout.edges[k].from, layout.edges[k].to};
            edges += (k ? "," : "") + json_numbers(ends, 2);
        }
        const std::string name = shape_name(n, s);
        // The closing formula is the reason for the count: n! labellings, divided by the
        // symmetries that give the same tree. A star on six vertices has 5! = 120 symmetries, so
        // 720 / 120 = 6 trees.
        const std::string label = name + " (" + std::to_string(trees_of_shape(n, s)) + " trees): " +
                                  shape_count_text(n, s) + ", " + std::to_string(n) + "!/|Aut|";
        shapes += std::string(s ? "," : "") + "{" + json_text_member("name", name) + "," +
                  json_member("trees", trees_of_shape(n, s)) + "," +
                  json_text_member("formula", shape_count_text(n, s)) + "," + json_text_member("label", label) +
                  "," + json_member("layout", "{\"x\":[" + x + "],\"y\":[" + y + "],\"edges\":[" + edges + "]}") +
                  "}";
    }
    return "{" + json_member("shapes", "[" + shapes + "]") + "}";
}

// Accepts trees beyond the gallery too, so whatever needs a page or a colour is guarded by known_n
// separately.
std::string card_answer(int n, std::uint64_t tree, bool encoding)
{
    if (!known_tree(n, tree))
        return "";
    const tree_record record = record_of(n, tree);
    std::string fields, names;
    for (int k = 0; k < record_field_count; ++k) {
        // Beyond the gallery a tree has no page, place or colour to show.
        if (!known_n(n) && record.fields[k].empty())
            continue;
        // The comma depends on what has been written, not on k, since the first fields may have
        // been skipped. The names are gathered under the same skip, so both lists hold the same
        // fields in the same order.
        fields += (fields.empty() ? "" : ",") + json_text_member(record_field_names[k], record.fields[k]);
        names += (names.empty() ? "" : ",") + json_string(record_field_names[k]);
    }
    const pruefer_steps steps = steps_of(n, tree, encoding);
    std::string sentences;
    for (int k = 1; k <= n - 1; ++k)
        sentences += (k > 1 ? "," : "") + json_string(step_sentence(steps, k, encoding));
    // The sequence sits at positions 1 to n - 2, so for n = 2 there is nothing to write and the
    // title says so in words.
    const std::string sequence = spaced_numbers(steps.sequence, 1, n - 2);
    const std::string title = "Tree " + std::to_string(tree) + " of " + std::to_string(sequence_count(n)) + " on " +
                              number_word(n) + " vertices" +
                              (sequence.empty() ? ": the empty sequence" : ": (" + sequence + ")");
    const std::string file =
        "tree-" + std::to_string(n) + "-" + std::to_string(tree) + (encoding ? "-encoding" : "-decoding") + ".txt";
    // The colour is null beyond the gallery; decode_tree is called only for an n that known_n
    // accepts.
    return "{" + json_text_member("title", title) + "," + json_member("record", "{" + fields + "}") + "," +
           json_member("fields", "[" + names + "]") + "," + json_member("steps", "[" + sentences + "]") + "," +
           json_member("count", n - 1) + "," + json_text_member("file", file) + "," +
           json_text_member("digits", index_digits_text(n, steps.sequence)) + "," +
           json_member("rgb", known_n(n) ? rgb_json(decode_tree(n, tree).leaf_count) : "null") + "}";
}

// Steps run from 1 to n - 1, one for each edge of the tree; anything else gives "".
std::string step_answer(int n, std::uint64_t tree, bool encoding, int step)
{
    if (!known_tree(n, tree) || step < 1 || step > n - 1)
        return "";
    const pruefer_steps steps = steps_of(n, tree, encoding);
    const step_view view = view_of_step(steps, step, encoding);
    // Both tables are indexed by the numeric value of the view's look, so their order must follow
    // the enumerators; a new or moved look needs the same change here.
    static const char *const edge_looks[] = {"none", "found", "faint", "current", "finished"};
    static const char *const number_looks[] = {"plain", "current", "faint"};
    auto number = [](double value) { return std::to_string(value); };
    std::string dots, edges, numbers;
    for (int v = 1; v <= n; ++v) {
        double x, y, lx, ly;
        ring_dot(vertex_angle(n, v), x, y);
        // Needs the x and y that ring_dot has just filled in, as the label is placed relative to
        // its dot and the ring's centre.
        label_centre(ring_x, ring_y, x, y, dot_radius, label_size, lx, ly);
        dots += std::string(v > 1 ? "," : "") + "{" + json_member("label", v) + "," + json_member("x", number(x)) +
                "," + json_member("y", number(y)) + "," + json_member("label_x", number(lx)) + "," +
                json_member("label_y", number(ly)) + "," + json_flag("faded", view.faded[v]) + "}";
    }
    for (int k = 0; k < n - 1; ++k)
        edges += std::string(k ? "," : "") + "{" + json_member("from", view.edges[k].from) + "," +
                 json_member("to", view.edges[k].to) + "," +
                 json_text_member("look", edge_looks[static_cast<int>(view.looks[k])]) + "}";
    for (int k = 1; k <= n - 2; ++k)
        numbers += std::string(k > 1 ? "," : "") + "{" + json_text_member("text", view.numbers[k]) + "," +
                   json_text_member("look", number_looks[static_cast<int>(view.number_looks[k])]) + "}";
    const std::string sentence = step_sentence(steps, step, encoding);
    // Finished edges take the colour of the tree's leaf count, from the same table as the colour
    // key; the other three are fixed.
    const std::string colours = "{" + json_member("highlight", json_numbers(highlight_rgb, 3)) + "," +
                                json_member("found", json_numbers(found_edge_rgb, 3)) + "," +
                                json_member("faint", json_numbers(faint_rgb, 3)) + "," +
                                json_member("finished", rgb_json(view.leaf_count)) + "}";
    return "{" + json_member("step", step) + "," + json_member("steps", n - 1) + "," +
           json_flag("last", step == n - 1) + "," + json_text_member("heading", view.heading) + "," +
           json_text_member("sentence", sentence) + "," +
           json_text_member("count", "Step " + std::to_string(step) + " of " + std::to_string(n - 1)) + "," +
           json_text_member("label", view.heading + ". " + sentence) + "," +
           json_text_member("caption", view.caption) + "," + json_member("width", panel_width) + "," +
           json_member("height", panel_height) + "," + json_member("dot_radius", number(dot_radius)) + "," +
           json_member("label_size", number(label_size)) + "," + json_member("edge_width", number(edge_width)) + "," +
           json_member("faint_edge_width", number(faint_edge_width)) + "," + json_member("ringed", view.ringed) +
           "," + json_member("colours", colours) + "," + json_member("dots", "[" + dots + "]") + "," +
           json_member("edges", "[" + edges + "]") + "," + json_member("numbers", "[" + numbers + "]") + "}";
}

namespace {
std::string find_error(const std::string &message)
{
    return "{" + json_text_member("error", message) + "}";
}

// The text as the tool reads it: without one pair of brackets around it,
// and with the en dash, em dash and minus sign the docs and keyboards write
// between an edge's ends as a hyphen.
std::string plain_input(const std::string &typed)
{
    std::string text;
    for (std::size_t k = 0; k < typed.size(); ++k) {
        // Each of these dashes takes three bytes in UTF-8. Near the end substr returns fewer
        // bytes, which simply match none of them.
        const std::string three = typed.substr(k, 3);
        if (three == "\u2013" || three == "\u2014" || three == "\u2212") {
            text += '-';
            // Together with the loop's own increment this passes all three bytes of the dash.
            k += 2;
        } else {
            text += typed[k];
        }
    }
    // Blanks go first, because the bracket test below looks only at the outermost characters.
    const std::size_t from = text.find_first_not_of(" \t"), to = text.find_last_not_of(" \t");
    if (from == std::string::npos)
        return "";
    text = text.substr(from, to - from + 1);
    static const char *const pairs[] = {"()", "[]", "{}"};
    // Only a matching pair is removed, and only once: "(3 3)" becomes "3 3", "()" becomes empty,
    // and "(3 3]" stays as it is for the reader to judge.
    for (const char *pair : pairs)
        if (text.size() >= 2 && text.front() == pair[0] && text.back() == pair[1])
            return text.substr(1, text.size() - 2);
    return text;
}
} // namespace

// Checks the bytes, normalises the text, then reads it as edges or as a sequence; both routes end
// in a sequence whose index names the tree. So "1-3 2-3 3-4 5-4 4-6" and "3 3 4 4" find the same
// tree.
std::string find_answer(const std::string &typed, int shown_n)
{
    for (std::size_t k = 0; k < typed.size(); ++k) {
        // Without the unsigned type, the bytes of an en dash could be negative where char is
        // signed, and would be refused as control characters.
        const unsigned char byte = static_cast<unsigned char>(typed[k]);
        if (byte < 0x20 || byte == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "U+%04X", byte);
            return find_error(std::string("a control character (") + code +
                              ") is in what was typed; type only numbers, spaces, commas, brackets and dashes");
        }
    }
    const std::string text = plain_input(typed);
    // Tells "()" from nothing typed, since both leave an empty text: "()" is two bytes longer than
    // its text and holds a bracket, so it goes on to be read as the empty sequence.
    const bool bracketed = text.size() + 2 <= typed.size() && typed.find_first_of("([{") != std::string::npos;
    if (text.find_first_not_of(" \t") == std::string::npos && !bracketed)
        return find_error("type a Pr\u00fcfer sequence such as 3 3 4 4, or a tree's edges such as "
                          "1-3 2-3 3-4 5-4 4-6; () is the tree on two vertices");
    input_fault fault;
    int n = 0;
    std::uint64_t index = 0;
    // A hyphen occurs only between an edge's ends, so one anywhere makes the text an edge list.
    // The flag is also returned, so edges lead to the encoding steps and a sequence to the
    // decoding ones.
    const bool encoding = text.find('-') != std::string::npos;
    if (encoding) {
        edge edges[max_tree_vertices - 1];
        if (!read_edges(text, n, edges, fault, max_tree_vertices))
            return find_error(fault.what + " " + quoted_piece(fault.piece));
        // The encoded steps are a temporary that lasts until the end of this statement, so the
        // index is taken within it.
        index = index_of_sequence(n, encode_steps(n, edges).sequence);
    } else {
        int seq[max_tree_vertices - 1];
        if (!read_sequence(text, n, seq, fault, max_tree_vertices))
            return find_error(fault.what + " " + quoted_piece(fault.piece));
        index = index_of_sequence(n, seq);
    }
    // Among all trees a tree's place is its index, so its cell gives the page. The index is
    // narrowed to int only within the gallery; beyond it, page 0 stands for no page.
    const int page = known_n(n) ? tree_cell(static_cast<int>(index)).page : 0;
    std::string said = "Tree " + std::to_string(index) +
                       (known_n(n) ? ", on page " + std::to_string(page) + " of " + std::to_string(page_count(n))
                                   : " of " + std::to_string(sequence_count(n)) + ", shown alone: beyond " +
                                         number_word(max_vertices) + " vertices there are no pages");
    // Said only when the find changes n; a shown n outside the gallery is worded as "none".
    if (n != shown_n)
        said += ", among the trees on " + std::string(number_word(n)) + " vertices rather than " +
                (known_n(shown_n) ? number_word(shown_n) : "none");
    return "{" + json_member("n", n) + "," + json_member("index", tree_json(n, index)) + "," + json_flag("encoding", encoding) +
           "," + json_member("page", page) + "," + json_text_member("said", said + ".") + "}";
}

std::string catalogue_file_name(int n)
{
    return "trees-" + std::to_string(n) + ".csv";
}
