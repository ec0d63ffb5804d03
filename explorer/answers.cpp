#include "explorer/answers.h"

#include "catalogue/explanation.h"
#include "catalogue/facts.h"
#include "catalogue/record.h"
#include "counts/formulas.h"
#include "counts/report.h"
#include "drawing/figure.h"
#include "drawing/page.h"
#include "explorer/board.h"
#include "explorer/json.h"
#include "explorer/practice.h"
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

bool known_n(int n)
{
    return n >= min_vertices && n <= max_vertices;
}

bool known_tree(int n, std::uint64_t tree)
{
    return n >= min_vertices && n <= max_tree_vertices && tree < sequence_count(n);
}

bool read_tree_index(int n, const std::string &text, std::uint64_t &tree)
{
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno != 0 || !known_tree(n, value))
        return false;
    tree = value;
    return true;
}

pruefer_steps steps_of(int n, std::uint64_t tree, bool encoding)
{
    if (encoding)
        return encode_steps(n, decode_tree(n, tree).edges);
    int seq[max_tree_vertices - 1];
    pruefer_sequence(n, tree, seq);
    return decode_steps(n, seq);
}

std::string tree_json(int n, std::uint64_t tree)
{
    return known_n(n) ? std::to_string(tree) : json_string(std::to_string(tree));
}

bool choice_of(int n, int kind, int value, tree_choice &choice)
{
    choice = tree_choice{};
    if (!known_n(n))
        return false;
    if (kind == all_trees)
        return true;
    if (kind == one_shape && value >= 0 && value < shape_count(n))
        choice.shape = value;
    else if (kind == one_leaf_count && value >= fewest_leaves(n) && value <= most_leaves(n))
        choice.leaves = value;
    else
        return false;
    return choice_size(n, choice) > 0;
}

const std::vector<int> &chosen_list(int n, const tree_choice &choice)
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

// All trees are their own places: no list of 262,144 indices for them.
int choice_size(int n, const tree_choice &choice)
{
    return any_tree(choice) ? tree_count(n) : static_cast<int>(chosen_list(n, choice).size());
}

int tree_at_place(int n, const tree_choice &choice, int place)
{
    return any_tree(choice) ? place : chosen_list(n, choice)[place];
}

int pages_of(int n, const tree_choice &choice)
{
    return chosen_page_count(choice_size(n, choice));
}

namespace {
// The views of the page besides the plain one, by their names in the address.
const char *const view_names[] = {"page", "projector"};
constexpr int view_name_count = sizeof view_names / sizeof view_names[0];

int trees_with(int n, int leaves)
{
    return static_cast<int>(trees_with_leaves(n, leaves));
}

// What a user typed or put in an address, quoted in a message: short, so
// that a long paste is not read out whole.
std::string quoted_piece(const std::string &text)
{
    constexpr std::size_t room = 24;
    if (text.size() <= room)
        return "'" + text + "'";
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80)
        --cut;   // not inside a character's UTF-8 bytes
    return "'" + text.substr(0, cut) + "\u2026' (" + std::to_string(text.size()) + " bytes)";
}

// As encodeURIComponent: letters, digits and -_.!~*'() stay.
std::string percent_encoded(const std::string &text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            std::string("-_.!~*'()").find(c) != std::string::npos) {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
    return out;
}

int hex_digit(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

std::string percent_decoded(const std::string &text)
{
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '%' && k + 2 < text.size() + 0 && hex_digit(text[k + 1]) >= 0 && hex_digit(text[k + 2]) >= 0) {
            out += static_cast<char>(hex_digit(text[k + 1]) * 16 + hex_digit(text[k + 2]));
            k += 2;
        } else {
            out += text[k];
        }
    }
    return out;
}

// The address's fields, by name; the last of a name counts.
struct address_fields {
    std::vector<std::string> names, values;
    const std::string *find(const char *name) const
    {
        for (std::size_t k = names.size(); k-- > 0;)
            if (names[k] == name)
                return &values[k];
        return nullptr;
    }
};

address_fields fields_of(const std::string &address)
{
    address_fields fields;
    std::size_t at = address.empty() || address[0] != '#' ? 0 : 1;
    while (at <= address.size()) {
        std::size_t end = address.find('&', at);
        if (end == std::string::npos)
            end = address.size();
        const std::string pair = address.substr(at, end - at);
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos && equals > 0) {
            fields.names.push_back(percent_decoded(pair.substr(0, equals)));
            fields.values.push_back(percent_decoded(pair.substr(equals + 1)));
        }
        at = end + 1;
    }
    return fields;
}

// A whole number field in low..high: the nearest one in range, with a word
// in `fixed`, for one out of range; `fallback`, with a word, for one that is
// no number; `fallback` silently when the field is missing.
int whole_field(const address_fields &fields, const char *name, int low, int high, int fallback,
                std::vector<std::string> &fixed)
{
    const std::string *text = fields.find(name);
    if (!text)
        return fallback;
    const std::string &t = *text;
    std::size_t digits = t.size() > 0 && t[0] == '-' ? 1 : 0;
    bool number = digits < t.size() && t.size() - digits <= 9;
    for (std::size_t k = digits; number && k < t.size(); ++k)
        number = t[k] >= '0' && t[k] <= '9';
    if (!number) {
        fixed.push_back(std::string(name) + " " + quoted_piece(t) + " is not a number");
        return fallback;
    }
    const int value = std::atoi(t.c_str());
    if (value < low || value > high) {
        const int nearest = value < low ? low : high;
        fixed.push_back(std::string(name) + " " + std::to_string(value) + " is out of range " + std::to_string(low) +
                        ".." + std::to_string(high) + ", so " + std::to_string(nearest));
        return nearest;
    }
    return value;
}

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

std::string address_of(int n, int kind, int value, int page, long long tree, int step, bool encoding,
                       const std::string &view, const char *build, bool steps_hidden)
{
    // A class that decodes before it sees the steps keeps them hidden from
    // tree to tree.
    const std::string hidden = steps_hidden ? "&steps=hidden" : "";
    std::string address = "#n=" + std::to_string(n);
    // A board says its tree itself; its card opens at the encoding.
    if (build) {
        std::string dropped;
        const board b = board_of(n, build, dropped);
        address += "&build=" + build_text(b);
        if (board_is_tree(b) && step > 1)
            address += "&step=" + std::to_string(step);
        if (!view.empty() && view != view_names[0])
            address += "&view=" + percent_encoded(view);
        return address;
    }
    // Beyond the gallery a tree is shown alone, with no page.
    if (!known_n(n)) {
        if (tree >= 0)
            address += "&tree=" + std::to_string(tree);
        if (tree >= 0 && step > 1)
            address += "&step=" + std::to_string(step);
        if (tree >= 0 && encoding)
            address += "&explain=edges";
        if (!view.empty() && view != view_names[0])
            address += "&view=" + percent_encoded(view);
        return address + hidden;
    }
    if (kind == one_shape)
        address += "&shape=" + percent_encoded(known_n(n) && value >= 0 && value < shape_count(n) ? shape_name(n, value) : "");
    else if (kind == one_leaf_count)
        address += "&leaves=" + std::to_string(value);
    if (tree >= 0 && kind == all_trees && known_tree(n, static_cast<std::uint64_t>(tree)))
        page = tree_cell(static_cast<int>(tree)).page;
    address += "&page=" + std::to_string(page);
    if (tree >= 0 && kind == all_trees) {
        address += "&tree=" + std::to_string(tree);
        if (step > 1)
            address += "&step=" + std::to_string(step);
        if (encoding)
            address += "&explain=edges";
    }
    if (!view.empty() && view != view_names[0])
        address += "&view=" + percent_encoded(view);
    return address + hidden;
}

namespace {
// The view of a board's address: its tree, once it is one, on its card at
// the encoding and, on the gallery's vertices, on its page.
std::string board_address(int n, const std::string &build, const address_fields &fields,
                          std::vector<std::string> &fixed)
{
    std::string dropped;
    const board b = board_of(n, build, dropped);
    if (!dropped.empty())
        fixed.push_back(dropped);
    long long tree = -1;
    int page = known_n(n) ? 1 : 0, step = 1;
    std::string tree_member = "-1";
    if (board_is_tree(b)) {
        const std::uint64_t index = index_of_sequence(n, encode_steps(n, b.edges.data()).sequence);
        tree = static_cast<long long>(index);
        tree_member = tree_json(n, index);
        if (known_n(n))
            page = tree_cell(static_cast<int>(index)).page;
        step = whole_field(fields, "step", 1, n - 1, 1, fixed);
    }
    const std::string *asked = fields.find("view");
    const char *view = asked && *asked == view_names[1] ? view_names[1] : view_names[0];
    const std::string text = build_text(b);
    const std::string valid = address_of(n, all_trees, -1, page, tree, step, true, view, text.c_str());
    std::string notice;
    for (std::size_t k = 0; k < fixed.size(); ++k)
        notice += (k ? "; " : "") + fixed[k];
    if (!notice.empty())
        notice = "The address asked for what is not there (" + notice + "): showing the nearest view.";
    const std::string shown = "{" + json_member("n", n) + "," + json_member("kind", all_trees) + "," +
                              json_member("value", -1) + "," + json_member("page", page) + "," +
                              json_member("tree", tree_member) + "," + json_member("step", step) + "," +
                              json_flag("encoding", tree >= 0) + "," + json_text_member("view", view) + "," +
                              json_text_member("build", text) + "}";
    return "{" + json_member("view", shown) + "," + json_text_member("address", valid) + "," +
           json_text_member("notice", notice) + "}";
}
// Practice's address: its exercise and what was tried, read back by
// practice.cpp; with no seed, the page is asked for one (a random number).
std::string practice_view(const address_fields &fields)
{
    std::vector<std::string> fixed;
    practice_request r;
    const std::string *mode = fields.find("practice");
    r.encoding = *mode == "encode";
    if (!r.encoding && *mode != "decode")
        fixed.push_back("practice is decode or encode, not " + quoted_piece(*mode));
    r.n = whole_field(fields, "n", min_vertices + 1, max_tree_vertices, 7, fixed);
    r.item = whole_field(fields, "item", 1, practice_items, 1, fixed);
    const std::string *seed = fields.find("seed");
    const bool seeded = seed && read_seed(*seed, r.seed);
    if (seed && !seeded)
        fixed.push_back("seed " + quoted_piece(*seed) + " is not a whole number");
    if (const std::string *tried = fields.find("tried"))
        r.tried = *tried;
    const std::string *answer = fields.find("answer");
    r.shown = answer && *answer == "shown";
    std::string notice;
    for (std::size_t k = 0; k < fixed.size(); ++k)
        notice += (k ? "; " : "") + fixed[k];
    if (!notice.empty())
        notice = "The address asked for what is not there (" + notice + "): showing the nearest view.";
    const std::string practice = "{" + json_text_member("mode", r.encoding ? "encode" : "decode") + "," +
                                 json_member("n", r.n) + "," + json_text_member("seed", std::to_string(r.seed)) +
                                 "," + json_member("item", r.item) + "," + json_text_member("tried", r.tried) + "," +
                                 json_flag("shown", r.shown) + "," + json_flag("needs_seed", !seeded) + "}";
    const std::string shown = "{" + json_member("n", r.n) + "," + json_member("kind", all_trees) + "," +
                              json_member("value", -1) + "," + json_member("page", known_n(r.n) ? 1 : 0) + "," +
                              json_member("tree", -1) + "," + json_member("step", 1) + "," +
                              json_flag("encoding", false) + "," + json_text_member("view", view_names[0]) + "," +
                              json_member("build", "null") + "," + json_member("practice", practice) + "}";
    return "{" + json_member("view", shown) + "," + json_text_member("address", practice_address(r)) + "," +
           json_text_member("notice", notice) + "}";
}
} // namespace

bool read_seed(const std::string &text, std::uint64_t &seed)
{
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    seed = std::strtoull(text.c_str(), nullptr, 10);
    return errno == 0;
}

std::string address_answer(const std::string &address)
{
    const address_fields fields = fields_of(address);
    std::vector<std::string> fixed;
    int n = whole_field(fields, "n", min_vertices, max_tree_vertices, window_vertices, fixed);
    if (fields.find("practice"))
        return practice_view(fields);
    if (const std::string *build = fields.find("build"))
        return board_address(n, *build, fields, fixed);
    // One tree beyond the gallery's vertices: its index as text, no page.
    std::uint64_t one = 0;
    if (!known_n(n)) {
        const std::string *text = fields.find("tree");
        if (text && read_tree_index(n, *text, one)) {
            const int step = whole_field(fields, "step", 1, n - 1, 1, fixed);
            const std::string *explain = fields.find("explain");
            const bool encoding = explain && *explain == "edges";
            const std::string *asked = fields.find("view");
            const char *view = asked && *asked == view_names[1] ? view_names[1] : view_names[0];
            const std::string *steps_field = fields.find("steps");
            const bool hidden = steps_field && *steps_field == "hidden";
            const std::string valid =
                address_of(n, all_trees, -1, 0, static_cast<long long>(one), step, encoding, view, nullptr, hidden);
            std::string notice;
            for (std::size_t k = 0; k < fixed.size(); ++k)
                notice += (k ? "; " : "") + fixed[k];
            if (!notice.empty())
                notice = "The address asked for what is not there (" + notice + "): showing the nearest view.";
            const std::string shown = "{" + json_member("n", n) + "," + json_member("kind", all_trees) + "," +
                                      json_member("value", -1) + "," + json_member("page", 0) + "," +
                                      json_member("tree", tree_json(n, one)) + "," + json_member("step", step) +
                                      "," + json_flag("encoding", encoding) + "," +
                                      json_text_member("view", view) + "," + json_member("build", "null") + "," +
                                      json_flag("hidden", hidden) + "}";
            return "{" + json_member("view", shown) + "," + json_text_member("address", valid) + "," +
                   json_text_member("notice", notice) + "}";
        }
        fixed.push_back(std::string("beyond ") + number_word(max_vertices) +
                        " vertices there are no pages, only one tree given by its index: " +
                        (text ? "tree " + quoted_piece(*text) + " is not one of the " +
                                    std::to_string(sequence_count(n)) + " trees on " + std::to_string(n) + " vertices"
                              : "no tree was given") +
                        ", so n=" + std::to_string(max_vertices));
        n = max_vertices;
    }
    int kind = all_trees, value = -1;
    tree_choice choice;
    if (const std::string *name = fields.find("shape")) {
        const int shape = shape_named(n, *name);
        if (shape < 0)
            fixed.push_back("no shape on " + std::to_string(n) + " vertices is called " + quoted_piece(*name));
        else
            kind = one_shape, value = shape;
    } else if (fields.find("leaves")) {
        const int leaves = whole_field(fields, "leaves", 0, n, -1, fixed);
        if (leaves >= 0 && choice_of(n, one_leaf_count, leaves, choice))
            kind = one_leaf_count, value = leaves;
        else if (leaves >= 0)
            fixed.push_back("no tree on " + std::to_string(n) + " vertices has " + std::to_string(leaves) + " leaves");
    }
    choice_of(n, kind, value, choice);
    const int pages = pages_of(n, choice);
    int tree = -1, page = 1, step = 1;
    if (kind != all_trees) {
        if (fields.find("tree"))
            fixed.push_back("a tree is shown among all trees, not among " + choice_words(n, choice));
        page = whole_field(fields, "page", 1, pages, 1, fixed);
    } else {
        tree = fields.find("tree") ? whole_field(fields, "tree", 0, tree_count(n) - 1, -1, fixed) : -1;
        const int page_of_tree = tree < 0 ? 1 : tree_cell(tree).page;
        page = whole_field(fields, "page", 1, pages, page_of_tree, fixed);
        if (tree >= 0 && page != page_of_tree) {
            fixed.push_back("tree " + std::to_string(tree) + " is on page " + std::to_string(page_of_tree) + ", not " +
                            std::to_string(page));
            page = page_of_tree;
        }
        if (tree >= 0)
            step = whole_field(fields, "step", 1, n - 1, 1, fixed);
    }
    const std::string *explain = fields.find("explain");
    const bool encoding = tree >= 0 && explain && *explain == "edges";
    int view = 0;
    if (const std::string *asked = fields.find("view")) {
        view = -1;
        for (int k = 0; k < view_name_count; ++k)
            if (*asked == view_names[k])
                view = k;
        if (view < 0) {
            fixed.push_back("no view is called " + quoted_piece(*asked));
            view = 0;
        }
    }

    const std::string *steps_field = fields.find("steps");
    const bool hidden = steps_field && *steps_field == "hidden";
    const std::string valid = address_of(n, kind, value, page, tree, step, encoding, view_names[view], nullptr, hidden);

    std::string notice;
    for (std::size_t k = 0; k < fixed.size(); ++k)
        notice += (k ? "; " : "") + fixed[k];
    if (!notice.empty())
        notice = "The address asked for what is not there (" + notice + "): showing the nearest view.";
    const std::string shown =
        "{" + json_member("n", n) + "," + json_member("kind", kind) + "," + json_member("value", value) + "," +
        json_member("page", page) + "," + json_member("tree", tree) + "," + json_member("step", step) + "," +
        json_flag("encoding", encoding) + "," + json_text_member("view", view_names[view]) + "," +
        json_member("build", "null") + "," + json_flag("hidden", hidden) + "}";
    return "{" + json_member("view", shown) + "," + json_text_member("address", valid) + "," +
           json_text_member("notice", notice) + "}";
}

std::string title_of_page(int n, int kind, int value, int page)
{
    tree_choice choice;
    if (!choice_of(n, kind, value, choice) || page < 1 || page > pages_of(n, choice))
        return "";
    return chosen_title(n, choice_words(n, choice), page, pages_of(n, choice));
}

std::string page_answer(int n, int kind, int value, int page, int mark_kind, int mark_value)
{
    tree_choice choice, marking;
    if (!choice_of(n, kind, value, choice) || page < 1 || page > pages_of(n, choice))
        return "";
    const bool marks = mark_kind != all_trees && choice_of(n, mark_kind, mark_value, marking);
    const int size = choice_size(n, choice), pages = pages_of(n, choice);
    const int first = (page - 1) * page_cells;
    const int end = first + page_cells < size ? first + page_cells : size;
    std::string cells;
    int marked = 0;
    for (int place = first; place < end; ++place) {
        const int tree = tree_at_place(n, choice, place);
        const cell c = tree_cell(place);
        const bool is_marked = marks && chosen(n, tree, marking);
        marked += is_marked;
        cells += std::string(place > first ? "," : "") + "{" + json_member("tree", tree) + "," +
                 json_member("x", c.x) + "," + json_member("y", c.y) + "," + json_flag("marked", is_marked) + "}";
    }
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
           json_member("cells", "[" + cells + "]") + "}";
}

int tree_at(int n, int kind, int value, int page, int x, int y)
{
    tree_choice choice;
    if (!choice_of(n, kind, value, choice) || page < 1 || page > pages_of(n, choice))
        return -1;
    const int first = (page - 1) * page_cells, size = choice_size(n, choice);
    for (int place = first; place < first + page_cells && place < size; ++place) {
        const cell c = tree_cell(place);
        if (x >= c.x - cell_size / 2 && x < c.x + cell_size / 2 && y >= c.y - cell_size / 2 &&
            y < c.y + cell_size / 2)
            return tree_at_place(n, choice, place);
    }
    return -1;
}

std::string leaves_answer(int n)
{
    if (!known_n(n))
        return "";
    std::string leaves;
    for (int k = fewest_leaves(n); k <= most_leaves(n); ++k) {
        const int trees = trees_with(n, k);
        if (trees == 0)
            continue;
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
        for (int v = 1; v <= layout.n; ++v) {
            x += (v > 1 ? "," : "") + std::to_string(layout.x[v]);
            y += (v > 1 ? "," : "") + std::to_string(layout.y[v]);
        }
        for (int k = 0; k < layout.n - 1; ++k) {
            const int ends[2] = {layout.edges[k].from, layout.edges[k].to};
            edges += (k ? "," : "") + json_numbers(ends, 2);
        }
        const std::string name = shape_name(n, s);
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
        fields += (fields.empty() ? "" : ",") + json_text_member(record_field_names[k], record.fields[k]);
        names += (names.empty() ? "" : ",") + json_string(record_field_names[k]);
    }
    const pruefer_steps steps = steps_of(n, tree, encoding);
    std::string sentences;
    for (int k = 1; k <= n - 1; ++k)
        sentences += (k > 1 ? "," : "") + json_string(step_sentence(steps, k, encoding));
    const std::string sequence = spaced_numbers(steps.sequence, 1, n - 2);
    const std::string title = "Tree " + std::to_string(tree) + " of " + std::to_string(sequence_count(n)) + " on " +
                              number_word(n) + " vertices" +
                              (sequence.empty() ? ": the empty sequence" : ": (" + sequence + ")");
    const std::string file =
        "tree-" + std::to_string(n) + "-" + std::to_string(tree) + (encoding ? "-encoding" : "-decoding") + ".txt";
    return "{" + json_text_member("title", title) + "," + json_member("record", "{" + fields + "}") + "," +
           json_member("fields", "[" + names + "]") + "," + json_member("steps", "[" + sentences + "]") + "," +
           json_member("count", n - 1) + "," + json_text_member("file", file) + "," +
           json_text_member("digits", index_digits_text(n, steps.sequence)) + "," +
           json_member("rgb", known_n(n) ? rgb_json(decode_tree(n, tree).leaf_count) : "null") + "}";
}

std::string step_answer(int n, std::uint64_t tree, bool encoding, int step)
{
    if (!known_tree(n, tree) || step < 1 || step > n - 1)
        return "";
    const pruefer_steps steps = steps_of(n, tree, encoding);
    const step_view view = view_of_step(steps, step, encoding);
    static const char *const edge_looks[] = {"none", "found", "faint", "current", "finished"};
    static const char *const number_looks[] = {"plain", "current", "faint"};
    auto number = [](double value) { return std::to_string(value); };
    std::string dots, edges, numbers;
    for (int v = 1; v <= n; ++v) {
        double x, y, lx, ly;
        ring_dot(vertex_angle(n, v), x, y);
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
        const std::string three = typed.substr(k, 3);
        if (three == "\u2013" || three == "\u2014" || three == "\u2212") {
            text += '-';
            k += 2;
        } else {
            text += typed[k];
        }
    }
    const std::size_t from = text.find_first_not_of(" \t"), to = text.find_last_not_of(" \t");
    if (from == std::string::npos)
        return "";
    text = text.substr(from, to - from + 1);
    static const char *const pairs[] = {"()", "[]", "{}"};
    for (const char *pair : pairs)
        if (text.size() >= 2 && text.front() == pair[0] && text.back() == pair[1])
            return text.substr(1, text.size() - 2);
    return text;
}
} // namespace

std::string find_answer(const std::string &typed, int shown_n)
{
    for (std::size_t k = 0; k < typed.size(); ++k) {
        const unsigned char byte = static_cast<unsigned char>(typed[k]);
        if (byte < 0x20 || byte == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "U+%04X", byte);
            return find_error(std::string("a control character (") + code +
                              ") is in what was typed; type only numbers, spaces, commas, brackets and dashes");
        }
    }
    const std::string text = plain_input(typed);
    const bool bracketed = text.size() + 2 <= typed.size() && typed.find_first_of("([{") != std::string::npos;
    if (text.find_first_not_of(" \t") == std::string::npos && !bracketed)
        return find_error("type a Pr\u00fcfer sequence such as 3 3 4 4, or a tree's edges such as "
                          "1-3 2-3 3-4 5-4 4-6; () is the tree on two vertices");
    input_fault fault;
    int n = 0;
    std::uint64_t index = 0;
    const bool encoding = text.find('-') != std::string::npos;
    if (encoding) {
        edge edges[max_tree_vertices - 1];
        if (!read_edges(text, n, edges, fault, max_tree_vertices))
            return find_error(fault.what + " " + quoted_piece(fault.piece));
        index = index_of_sequence(n, encode_steps(n, edges).sequence);
    } else {
        int seq[max_tree_vertices - 1];
        if (!read_sequence(text, n, seq, fault, max_tree_vertices))
            return find_error(fault.what + " " + quoted_piece(fault.piece));
        index = index_of_sequence(n, seq);
    }
    const int page = known_n(n) ? tree_cell(static_cast<int>(index)).page : 0;
    std::string said = "Tree " + std::to_string(index) +
                       (known_n(n) ? ", on page " + std::to_string(page) + " of " + std::to_string(page_count(n))
                                   : " of " + std::to_string(sequence_count(n)) + ", shown alone: beyond " +
                                         number_word(max_vertices) + " vertices there are no pages");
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
