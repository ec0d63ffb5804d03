/*
 * Gathers what is known of one tree, its decoded facts and its cell in the gallery, and turns each
 * value into text.
 */
#include "tree_record.h"

#include "gallery/gallery.h"

// Names and values are paired by position alone, so a change of order here needs the same change
// in record_of.
const char *const record_field_names[record_field_count] = {"index",   "pruefer", "edges", "leaves",
                                                            "colour",  "degrees", "shape", "page",
                                                            "row",     "column",  "x",     "y"};

tree_record record_of(int n, int tree_index)
{
    const tree_facts facts = facts_of(n, tree_index);
    const cell c = tree_cell(tree_index);
    std::string edges;
    // A tree on n vertices has n - 1 edges; the space goes before each but the first.
    for (int k = 0; k < n - 1; ++k)
        edges += (k ? " " : "") + edge_text(facts.decoded.edges[k]);
    const tree_record record = {{
        std::to_string(tree_index),
        spaced_numbers(facts.pruefer, 1, n - 2),
        edges,
        std::to_string(facts.decoded.leaf_count),
        edge_colour_name(facts.decoded.leaf_count),
        spaced_numbers(facts.degree, 1, n),
        shape_name(n, facts.shape),
        std::to_string(c.page),
        std::to_string(c.row),
        std::to_string(c.column),
        std::to_string(c.x),
        std::to_string(c.y),
    }};
    return record;
}
