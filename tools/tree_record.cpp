#include "tree_record.h"

#include "gallery/gallery.h"

const char *const record_field_names[record_field_count] = {"index",   "pruefer", "edges", "leaves",
                                                            "colour",  "degrees", "shape", "page",
                                                            "row",     "column",  "x",     "y"};

// Numbers joined by single spaces.
static std::string spaced(const int values[], int from, int to)
{
    std::string text;
    for (int k = from; k <= to; ++k)
        text += (k > from ? " " : "") + std::to_string(values[k]);
    return text;
}

tree_record record_of(int n, int tree_index)
{
    const tree_facts facts = facts_of(n, tree_index);
    const cell c = tree_cell(tree_index);
    std::string edges;
    for (int k = 0; k < n - 1; ++k)
        edges += (k ? " " : "") + std::to_string(facts.decoded.edges[k].from) + "-" +
                 std::to_string(facts.decoded.edges[k].to);
    const tree_record record = {{
        std::to_string(tree_index),
        spaced(facts.pruefer, 1, n - 2),
        edges,
        std::to_string(facts.decoded.leaf_count),
        edge_colour_name(facts.decoded.leaf_count),
        spaced(facts.degree, 1, n),
        shape_name(n, facts.shape),
        std::to_string(c.page),
        std::to_string(c.row),
        std::to_string(c.column),
        std::to_string(c.x),
        std::to_string(c.y),
    }};
    return record;
}
