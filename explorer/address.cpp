/*
 * Translates between the text of a page address, such as "#n=6&page=2", and the view it stands
 * for. address_answer splits the address into fields, pulls each into its range and hands practice
 * and board addresses to their own functions; the result is JSON with the view, a corrected
 * address and a notice. Every correction adds a phrase to a list called `fixed`, so the notice is
 * made only after the last field is read. address_of goes the other way and writes an address from
 * a view, leaving out what has its default value.
 */
#include "explorer/address.h"

#include "explorer/board.h"
#include "explorer/choices.h"
#include "explorer/json.h"
#include "explorer/practice.h"
#include "shapes/shapes.h"
#include "trees/grid.h"
#include "trees/input.h"
#include "trees/text.h"
#include "trees/trees.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

// The views of the page besides the plain one, by their names in the address.
const char *const view_names[] = {"page", "projector"};
// The order of the names matters: the first is the default, which address_of never writes out, and
// the second is picked by its index for boards and for trees beyond the gallery.
const int view_name_count = sizeof view_names / sizeof view_names[0];

// What a user typed or put in an address, quoted in a message: short, so
// that a long paste is not read out whole.
std::string quoted_piece(const std::string &text)
{
    // The limit is in bytes, not characters. A text of exactly 24 bytes is still quoted whole; a
    // longer one is cut and its full length given.
    constexpr std::size_t room = 24;
    if (text.size() <= room)
        return "'" + text + "'";
    // text[cut] is the first byte left out. While it is a UTF-8 continuation byte (10xxxxxx) the
    // cut moves back: with a two-byte letter in bytes 23 and 24, cut goes from 24 to 23 and the
    // whole letter is dropped.
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80)
        --cut;   // not inside a character's UTF-8 bytes
    return "'" + text.substr(0, cut) + "\u2026' (" + std::to_string(text.size()) + " bytes)";
}

namespace {
// What an address asked for and did not get, in one sentence; "" when all was there.
std::string notice_of(const std::vector<std::string> &fixed)
{
    std::string what;
    // Joins the phrases with "; " and puts no separator before the first, so an empty list gives
    // an empty text and no notice.
    for (std::size_t k = 0; k < fixed.size(); ++k)
        what += (k ? "; " : "") + fixed[k];
    return what.empty() ? what : "The address asked for what is not there (" + what + "): showing the nearest view.";
}
// As encodeURIComponent: letters, digits and -_.!~*'() stay.
std::string percent_encoded(const std::string &text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Taken as unsigned, since a plain char may be negative for bytes from 0x80 up and byte >>
        // 4 would then index outside `hex`. Each byte is escaped by itself: a space becomes %20,
        // the two bytes of an e with an acute accent %C3%A9.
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
    // Accepts both cases and gives -1 for anything else, which percent_decoded uses as its test
    // for a valid escape.
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

std::string percent_decoded(const std::string &text)
{
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        // Both digits must lie inside the text. A percent sign without two hex digits after it is
        // kept as it stands, so "50%" decodes to itself, and a plus sign is not turned into a
        // space.
        if (text[k] == '%' && k + 2 < text.size() + 0 && hex_digit(text[k + 1]) >= 0 && hex_digit(text[k + 2]) >= 0) {
            // "%2D" gives 2 * 16 + 13 = 45, a hyphen. The index then skips the two digits, and the
            // loop's own step passes the percent sign.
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
    // The two lists run in parallel, values[k] belonging to names[k], so they must grow together.
    // The pointer find returns points into `values` and holds only while the fields live and none
    // is added.
    std::vector<std::string> names, values;
    const std::string *find(const char *name) const
    {
        // Searched from the back so that the last of a repeated name wins. The test comes before
        // the decrement, which keeps the unsigned index from wrapping when there are no fields.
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
    // With <= an empty last piece is also visited, harmlessly, as it has no equals sign. `at` ends
    // at size + 1, which stops the loop.
    while (at <= address.size()) {
        std::size_t end = address.find('&', at);
        if (end == std::string::npos)
            end = address.size();
        const std::string pair = address.substr(at, end - at);
        const std::size_t equals = pair.find('=');
        // The first equals sign divides the pair, so a value may hold more of them. Pieces with no
        // equals sign or an empty name are passed over without a notice.
        if (equals != std::string::npos && equals > 0) {
            // Decoded only after the splitting, so that an escaped %26 or %3D stays part of its
            // name or value instead of ending it.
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
    // Nine digits at most, so that atoi cannot overflow: 999999999 fits a 32-bit int. A lone minus
    // sign, an empty value and anything of ten digits or more take the fallback.
    bool number = digits < t.size() && t.size() - digits <= 9;
    for (std::size_t k = digits; number && k < t.size(); ++k)
        number = t[k] >= '0' && t[k] <= '9';
    if (!number) {
        fixed.push_back(std::string(name) + " " + quoted_piece(t) + " is not a number");
        return fallback;
    }
    const int value = std::atoi(t.c_str());
    if (value < low || value > high) {
        // For "page" in 1..8, the value 12 gives 8 and the value -3 gives 1. The fallback is not
        // held to this range: callers pass -1 to tell "no usable number" from a real value.
        const int nearest = value < low ? low : high;
        fixed.push_back(std::string(name) + " " + std::to_string(value) + " is out of range " + std::to_string(low) +
                        ".." + std::to_string(high) + ", so " + std::to_string(nearest));
        return nearest;
    }
    return value;
}

// The choice named by the fields `prefix`shape (a shape's name) or
// `prefix`leaves (a leaf count): the page's own choice, or ("mark-") the
// trees marked on it. All trees, with a word in `fixed`, for one not there.
void read_choice(const address_fields &fields, int n, const std::string &prefix, int &kind, int &value,
                 std::vector<std::string> &fixed)
{
    const std::string shape_field = prefix + "shape", leaves_field = prefix + "leaves";
    tree_choice choice;
    // A shape field takes precedence: even when its name is unknown, the leaves field is not
    // looked at. `kind` and `value` are written only on success, so the caller must set them to
    // all trees and -1 beforehand.
    if (const std::string *name = fields.find(shape_field.c_str())) {
        const int shape = shape_named(n, *name);
        if (shape < 0)
            fixed.push_back("no shape on " + std::to_string(n) + " vertices is called " + quoted_piece(*name));
        else
            kind = one_shape, value = shape;
    } else if (fields.find(leaves_field.c_str())) {
        // -1 means the text was no number and already has its phrase in `fixed`; the tests below
        // for leaves >= 0 keep it from getting a second one.
        const int leaves = whole_field(fields, leaves_field.c_str(), 0, n, -1, fixed);
        if (leaves >= 0 && choice_of(n, one_leaf_count, leaves, choice))
            kind = one_leaf_count, value = leaves;
        else if (leaves >= 0)
            fixed.push_back("no tree on " + std::to_string(n) + " vertices has " + std::to_string(leaves) + " leaves");
    }
}

// The fields that name a choice, as read_choice reads them; "" for all trees.
std::string choice_fields(int n, int kind, int value, const std::string &prefix)
{
    // shape_name is asked only for an index below shape_count(n). The name is percent-encoded
    // because it may hold characters that would otherwise split the address.
    if (kind == one_shape)
        return "&" + prefix + "shape=" +
               percent_encoded(value >= 0 && value < shape_count(n) ? shape_name(n, value) : "");
    if (kind == one_leaf_count)
        return "&" + prefix + "leaves=" + std::to_string(value);
    return "";
}

namespace {
// The view of a board's address: its tree, once it is one, on its card at
// the encoding and, on the gallery's vertices, on its page.
std::string board_address(int n, const std::string &build, const address_fields &fields,
                          std::vector<std::string> &fixed)
{
    std::string dropped;
    // The board is rebuilt from the text of the address, and what board_of had to leave out comes
    // back in `dropped` as a phrase for the notice.
    const board b = board_of(n, build, dropped);
    if (!dropped.empty())
        fixed.push_back(dropped);
    long long tree = -1;
    // These stand for a board that is not yet a tree: tree -1, step 1, and page 1 or, beyond the
    // gallery's vertices, page 0 for none.
    int page = known_n(n) ? 1 : 0, step = 1;
    std::string tree_member = "-1";
    if (board_is_tree(b)) {
        // The finished tree is identified by encoding its edges to their sequence and taking that
        // sequence's index. The index is kept in 64 bits, and is narrowed to int for tree_cell
        // only where known_n holds.
        const std::uint64_t index = index_of_sequence(n, encode_steps(n, b.edges.data()).sequence);
        tree = static_cast<long long>(index);
        tree_member = tree_json(n, index);
        if (known_n(n))
            page = tree_cell(static_cast<int>(index)).page;
        // The step is read only for a finished tree; on an unfinished board a step field is
        // ignored without a phrase.
        step = whole_field(fields, "step", 1, n - 1, 1, fixed);
    }
    const std::string *asked = fields.find("view");
    const char *view = asked && *asked == view_names[1] ? view_names[1] : view_names[0];
    const std::string text = build_text(b);
    // Since a build text is given, address_of takes its board branch, where kind, page, tree and
    // the encoding flag have no effect. The text comes from the rebuilt board, not from the
    // address that was asked for.
    const std::string valid = address_of(n, all_trees, -1, page, tree, step, true, view, text.c_str());
    const std::string notice = notice_of(fixed);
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
    // A list of its own: n is read again here in a narrower range, and the phrase address_answer
    // may have noted for it would otherwise appear twice.
    std::vector<std::string> fixed;
    practice_request r;
    const std::string *mode = fields.find("practice");
    // The caller has made sure the practice field is there, so `mode` is not null. Any word but
    // "encode" means decoding, with a phrase if it was not "decode".
    r.encoding = *mode == "encode";
    if (!r.encoding && *mode != "decode")
        fixed.push_back("practice is decode or encode, not " + quoted_piece(*mode));
    r.n = whole_field(fields, "n", min_vertices + 1, max_tree_vertices, 7, fixed);
    r.item = whole_field(fields, "item", 1, practice_items, 1, fixed);
    const std::string *seed = fields.find("seed");
    // r.seed counts only when this is true. A missing seed and an unreadable one both set
    // needs_seed below, but only the unreadable one is mentioned in the notice.
    const bool seeded = seed && read_seed(*seed, r.seed);
    if (seed && !seeded)
        fixed.push_back("seed " + quoted_piece(*seed) + " is not a whole number");
    if (const std::string *tried = fields.find("tried"))
        r.tried = *tried;
    const std::string *answer = fields.find("answer");
    r.shown = answer && *answer == "shown";
    const std::string notice = notice_of(fixed);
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
} // namespace

std::string address_of(int n, int kind, int value, int page, long long tree, int step, bool encoding,
                       const std::string &view, const char *build, bool steps_hidden, int mark_kind, int mark_value)
{
    // A class that decodes before it sees the steps keeps them hidden from
    // tree to tree.
    const std::string hidden = steps_hidden ? "&steps=hidden" : "";
    // The number of vertices comes first in every address; the three branches below then differ in
    // what else they may name.
    std::string address = "#n=" + std::to_string(n);
    // A board says its tree itself; its card opens at the encoding.
    if (build) {
        // The words about what was dropped are not used here; board_address makes its notice from
        // its own call of board_of.
        std::string dropped;
        const board b = board_of(n, build, dropped);
        address += "&build=" + build_text(b);
        if (board_is_tree(b) && step > 1)
            address += "&step=" + std::to_string(step);
        // The default view is left out, as are step 1 and the decoding side, which keeps addresses
        // short and gives the plain view one spelling.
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
    address += choice_fields(n, kind, value, "");
    // The tree decides its page, whatever page the caller gave, so that the address cannot name a
    // tree and a page that disagree. known_tree is asked first because tree_cell takes an int.
    if (tree >= 0 && kind == all_trees && known_tree(n, static_cast<std::uint64_t>(tree)))
        page = tree_cell(static_cast<int>(tree)).page;
    address += "&page=" + std::to_string(page);
    // Under a choice of shape or leaf count no tree is written, just as address_answer refuses one
    // there.
    if (tree >= 0 && kind == all_trees) {
        address += "&tree=" + std::to_string(tree);
        if (step > 1)
            address += "&step=" + std::to_string(step);
        if (encoding)
            address += "&explain=edges";
    }
    // Trees are marked among all trees alone.
    if (kind == all_trees)
        address += choice_fields(n, mark_kind, mark_value, "mark-");
    if (!view.empty() && view != view_names[0])
        address += "&view=" + percent_encoded(view);
    return address + hidden;
}

bool read_seed(const std::string &text, std::uint64_t &seed)
{
    // The digits are checked here because strtoull itself would take leading blanks and a minus
    // sign. Twenty digits are the length of the largest 64-bit number, 18446744073709551615.
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // strtoull sets errno on overflow but does not clear it on success, so an old error must be
    // wiped first. Twenty nines pass the length test and are refused by this one.
    errno = 0;
    seed = std::strtoull(text.c_str(), nullptr, 10);
    return errno == 0;
}

std::string address_answer(const std::string &address)
{
    const address_fields fields = fields_of(address);
    std::vector<std::string> fixed;
    // Read first, as the ranges of the other fields depend on it. The range reaches beyond the
    // gallery's vertices, because boards and single trees may be larger than its pages allow.
    int n = whole_field(fields, "n", min_vertices, max_tree_vertices, window_vertices, fixed);
    // Practice goes before a board and a board before everything else; fields that belong to the
    // other kinds of address are then ignored.
    if (fields.find("practice"))
        return practice_view(fields);
    if (const std::string *build = fields.find("build"))
        return board_address(n, *build, fields, fixed);
    // One tree beyond the gallery's vertices: its index as text, no page.
    std::uint64_t one = 0;
    if (!known_n(n)) {
        const std::string *text = fields.find("tree");
        // The index is read as 64 bits, not by whole_field, whose nine digits are too few for the
        // number of trees on many vertices. A missing or refused index falls through to the
        // gallery.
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
            const std::string notice = notice_of(fixed);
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
        // From here on the address is read as one for the largest gallery size, so its other
        // fields, the tree among them, are judged against that size.
        n = max_vertices;
    }
    int kind = all_trees, value = -1;
    read_choice(fields, n, "", kind, value, fixed);
    tree_choice choice;
    // kind and value are either the defaults or a pair read_choice has accepted; `choice` is
    // filled from them for the page count and for the wording of the notices.
    choice_of(n, kind, value, choice);
    const int pages = pages_of(n, choice);
    int tree = -1, page = 1, step = 1;
    if (kind != all_trees) {
        if (fields.find("tree"))
            fixed.push_back("a tree is shown among all trees, not among " + choice_words(n, choice));
        page = whole_field(fields, "page", 1, pages, 1, fixed);
    } else {
        // -1 stands for no tree, whether the field is missing or is no number. A number outside
        // the range is moved to the first or last tree instead.
        tree = fields.find("tree") ? whole_field(fields, "tree", 0, tree_count(n) - 1, -1, fixed) : -1;
        // The tree's own page is the default for the page field, so an address with a tree alone
        // opens on the right page without a notice.
        const int page_of_tree = tree < 0 ? 1 : tree_cell(tree).page;
        page = whole_field(fields, "page", 1, pages, page_of_tree, fixed);
        // When both are given and disagree, the tree wins: for a tree on page 2 and page=5, page 2
        // is shown and the notice says why.
        if (tree >= 0 && page != page_of_tree) {
            fixed.push_back("tree " + std::to_string(tree) + " is on page " + std::to_string(page_of_tree) + ", not " +
                            std::to_string(page));
            page = page_of_tree;
        }
        if (tree >= 0)
            step = whole_field(fields, "step", 1, n - 1, 1, fixed);
    }
    const std::string *explain = fields.find("explain");
    // The encoding side needs a tree to explain, so without one the field is dropped silently.
    const bool encoding = tree >= 0 && explain && *explain == "edges";
    int view = 0;
    if (const std::string *asked = fields.find("view")) {
        // -1 marks a name not found yet, and is replaced by the default after the phrase is added:
        // view_names[view] below must not be read with it.
        view = -1;
        for (int k = 0; k < view_name_count; ++k)
            if (*asked == view_names[k])
                view = k;
        if (view < 0) {
            fixed.push_back("no view is called " + quoted_piece(*asked));
            view = 0;
        }
    }

    int mark_kind = all_trees, mark_value = -1;
    // The same reading as for the page's own choice, under the prefix "mark-". When the page
    // already shows a choice, marks are refused with a phrase and stay at all trees and -1.
    if (kind == all_trees)
        read_choice(fields, n, "mark-", mark_kind, mark_value, fixed);
    else if (fields.find("mark-shape") || fields.find("mark-leaves"))
        fixed.push_back("trees are marked among all trees, not among " + choice_words(n, choice));

    const std::string *steps_field = fields.find("steps");
    const bool hidden = steps_field && *steps_field == "hidden";
    // Written from the corrected values, not from the fields as they came in, so the address and
    // the view in the answer describe the same thing.
    const std::string valid = address_of(n, kind, value, page, tree, step, encoding, view_names[view], nullptr, hidden,
                                         mark_kind, mark_value);

    const std::string notice = notice_of(fixed);
    // The view goes into the answer as a nested JSON object, while the address and the notice go
    // in as text. `build` is null here, which tells this view from a board's.
    const std::string shown =
        "{" + json_member("n", n) + "," + json_member("kind", kind) + "," + json_member("value", value) + "," +
        json_member("page", page) + "," + json_member("tree", tree) + "," + json_member("step", step) + "," +
        json_flag("encoding", encoding) + "," + json_text_member("view", view_names[view]) + "," +
        json_member("build", "null") + "," + json_flag("hidden", hidden) + "," + json_member("mark_kind", mark_kind) +
        "," + json_member("mark_value", mark_value) + "}";
    return "{" + json_member("view", shown) + "," + json_text_member("address", valid) + "," +
           json_text_member("notice", notice) + "}";
}
