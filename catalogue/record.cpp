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
    for (int k = 0; k < facts.decoded.edge_count; ++k) {
        const edge &e = facts.decoded.edges[k];
        if (k)
            *at++ = ' ';
        at = put_number(at, e.from);
        *at++ = '-';
        at = put_number(at, e.to);
    }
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

tree_record record_of(int n, int tree_index)
{
    char row[record_row_room];
    const char *const end = put_record_row(n, tree_index, row);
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
