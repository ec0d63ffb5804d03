/*
 * Shows the symmetry of a shape through its labelled trees. symmetry_answer takes the first and
 * last trees of the shape, lists the relabellings that leave the first unchanged, and has
 * relabelling_between search for one that turns the first into the last. Both trees are then drawn
 * into the same JSON answer.
 */
#include "explorer/symmetry.h"

#include "counts/report.h"
#include "explorer/choices.h"
#include "explorer/drawn.h"
#include "explorer/json.h"
#include "shapes/choice.h"
#include "shapes/layout.h"
#include "shapes/shapes.h"
#include "shapes/symmetry.h"
#include "trees/text.h"

#include <algorithm>

namespace {
// More than this many relabellings (the star on eight has 5040) are
// listed in part, the rest counted.
constexpr int listed_relabellings = 48;

// Edges have no direction here, so both orders of the ends are compared.
bool has_edge(int n, const edge edges[], int a, int b)
{
    for (int k = 0; k < n - 1; ++k)
        if ((edges[k].from == a && edges[k].to == b) || (edges[k].from == b && edges[k].to == a))
            return true;
    return false;
}

std::string tree_drawing(int n, int index)
{
    const tree t = decode_tree(n, index);
    // Entries 1..n - 2 hold the sequence, so slot 0 is not printed.
    int seq[max_tree_vertices - 1];
    pruefer_sequence(n, index, seq);
    char edge_list[8 * max_tree_vertices];
    const std::string edge_words(edge_list, put_edges(edge_list, t.edges, t.edge_count));
    return "{" + json_member("index", index) + "," + json_text_member("sequence", spaced_numbers(seq, 1, n - 2)) +
           "," + json_text_member("edges", edge_words) + "," +
           json_member("layout", layout_json(n, t.edges)) +
           "}";
}
} // namespace

// Tries the orders of the labels until one fits, at most 8! = 40320 for eight vertices. `image`
// needs n + 1 places, and is left untouched on failure. From 1-2 2-3 to 1-2 1-3 the first fit
// sends 1, 2, 3 to 2, 1, 3.
bool relabelling_between(int n, const edge from[], const edge to[], int image[])
{
    int order[max_vertices];
    // next_permutation reaches every order only from the sorted one. Starting there also means two
    // equal trees give the identity.
    for (int v = 0; v < n; ++v)
        order[v] = v + 1;
    do {
        bool kept = true;
        // One direction is enough: a relabelling sends n - 1 different edges to n - 1 different
        // edges, so if all land in `to` they fill it.
        for (int k = 0; k < n - 1 && kept; ++k)
            kept = has_edge(n, to, order[from[k].from - 1], order[from[k].to - 1]);
        if (kept) {
            for (int v = 1; v <= n; ++v)
                image[v] = order[v - 1];
            return true;
        }
    } while (std::next_permutation(order, order + n));
    return false;
}

std::string symmetry_answer(int n, int shape)
{
    // n is checked first, so that shape_count is asked only about a known n.
    if (!known_n(n) || shape < 0 || shape >= shape_count(n))
        return "";
    tree_choice choice;
    choice.shape = shape;
    const std::vector<int> &trees = chosen_list(n, choice);
    // For a shape with a single labelled tree these are the same, and the relabelling between them
    // is the identity.
    const int first = trees.front(), other = trees.back();
    const std::vector<relabelling> kept = shape_relabellings(n, shape);
    std::string listed;
    for (std::size_t k = 0; k < kept.size() && k < static_cast<std::size_t>(listed_relabellings); ++k)
        listed += (k ? "," : "") + json_string(cycle_notation(n, kept[k]));
    // The star on eight keeps 5040, so 48 are listed and `more` is 4992. The count in `said` is
    // still the full 5040, which leaves 8!/5040 = 8 labelled trees.
    const int more = static_cast<int>(kept.size()) - std::min<int>(static_cast<int>(kept.size()), listed_relabellings);
    const std::string name = shape_name(n, shape);
    const std::string said = "The " + std::to_string(kept.size()) +
                             (kept.size() == 1 ? " relabelling" : " relabellings") + " of tree " +
                             std::to_string(first) + " that keep its edges: |Aut| = " + std::to_string(kept.size()) +
                             ", so the " + name + " has " + shape_count_text(n, shape) + " labelled trees.";
    relabelling between{};
    const tree a = decode_tree(n, first), b = decode_tree(n, other);
    // The result is not tested: two trees of one shape have such a relabelling.
    relabelling_between(n, a.edges, b.edges, between.image);
    const std::string between_said = "The relabelling " + cycle_notation(n, between) + " takes tree " +
                                     std::to_string(first) + " to tree " + std::to_string(other) +
                                     ": each edge u-v of the one becomes the edge of the other between the labels u "
                                     "and v go to.";
    return "{" + json_text_member("name", name) + "," + json_member("aut", static_cast<int>(kept.size())) + "," +
           json_text_member("said", said) + "," + json_member("relabellings", "[" + listed + "]") + "," +
           json_member("more", more) + "," + json_member("first", tree_drawing(n, first)) + "," +
           json_member("other", tree_drawing(n, other)) + "," +
           json_text_member("between", cycle_notation(n, between)) + "," +
           json_text_member("between_said", between_said) + "}";
}
