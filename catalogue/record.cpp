#include "catalogue/record.h"

#include "catalogue/facts.h"
#include "shapes/shapes.h"
#include "trees/edge_colours.h"
#include "trees/grid.h"
#include "trees/text.h"

const char *const record_field_names[record_field_count] = {"index",   "pruefer", "edges", "leaves",
                                                            "colour",  "degrees", "shape", "page",
                                                            "row",     "column",  "x",     "y"};

static char *put_text(char *at, const char *text)
{
    while (*text)
        *at++ = *text++;
    return at;
}

char *put_record_row(int n, int tree_index, char *at)
{
    const tree_facts facts = facts_of(n, tree_index);
    const cell c = tree_cell(tree_index);
    at = put_number(at, tree_index);
    *at++ = ',';
    at = put_numbers(at, facts.pruefer + 1, n - 2);
    *at++ = ',';
    at = put_edges(at, facts.decoded.edges, facts.decoded.edge_count);
    *at++ = ',';
    at = put_number(at, facts.decoded.leaf_count);
    *at++ = ',';
    at = put_text(at, edge_colour_name(facts.decoded.leaf_count));
    *at++ = ',';
    at = put_numbers(at, facts.degree + 1, n);
    *at++ = ',';
    at = put_text(at, shape_name(n, facts.shape));
    const int place[] = {c.page, c.row, c.column, c.x, c.y};
    for (const int value : place) {
        *at++ = ',';
        at = put_number(at, value);
    }
    return at;
}

// A tree on more vertices than the gallery has: the fields its own edges
// give; no page, row or column, and no colour, which counts only to seven
// leaves.
static tree_record record_beyond_gallery(int n, std::uint64_t tree_index)
{
    const tree t = decode_tree(n, tree_index);
    int seq[max_tree_vertices - 1];
    pruefer_sequence(n, tree_index, seq);
    int degree[max_tree_vertices + 1] = {};
    count_degrees(t.edges, t.edge_count, degree);
    char edges[8 * max_tree_vertices];
    tree_record record;
    record.fields[0] = std::to_string(tree_index);
    record.fields[1] = spaced_numbers(seq, 1, n - 2);
    record.fields[2] = std::string(edges, put_edges(edges, t.edges, t.edge_count));
    record.fields[3] = std::to_string(t.leaf_count);
    record.fields[5] = spaced_numbers(degree, 1, n);
    record.fields[6] = tree_shape_name(n, t.edges);
    return record;
}

tree_record record_of(int n, std::uint64_t tree_index)
{
    if (n > max_vertices)
        return record_beyond_gallery(n, tree_index);
    const int index = static_cast<int>(tree_index);
    char row[record_row_room];
    const char *const end = put_record_row(n, index, row);
    tree_record record;
    int field = 0;
    for (const char *at = row; at < end; ++at) {
        if (*at == ',')
            ++field;
        else
            record.fields[field] += *at;
    }
    return record;
}
