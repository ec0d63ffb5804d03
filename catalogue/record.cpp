#include "catalogue/record.h"

#include "catalogue/facts.h"
#include "shapes/shapes.h"
#include "trees/edge_colours.h"
#include "trees/grid.h"
#include "trees/text.h"

namespace {

// One tree, as its columns read it. Beyond the gallery's vertices a tree has
// no place on a page and no colour, which counts only to seven leaves, and
// its shape is named from its own edges.
struct row_source {
    int n;
    std::uint64_t index;
    tree_facts facts;
    bool in_gallery;
    cell place;
    std::string shape_beyond;
};

char *put_text(char *at, const char *text)
{
    while (*text)
        *at++ = *text++;
    return at;
}

char *put_index(char *at, std::uint64_t value)
{
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0)
        *at++ = digits[--count];
    return at;
}

// A place on the page, written only for a tree the gallery has.
template <int cell::*field>
char *put_place(char *at, const row_source &t)
{
    return t.in_gallery ? put_number(at, t.place.*field) : at;
}

// A column of the catalogue: its name in the header, and how a tree's value
// is written. The header, every row, one tree's fields by name and the
// tests' view of a row are all made from this table, in its order; a new
// column is a row here (and a line in the guide's and the man page's
// column list, which a test holds to the header).
struct column {
    const char *name;
    char *(*put)(char *at, const row_source &tree);
};

const column columns[] = {
    {"index", [](char *at, const row_source &t) { return put_index(at, t.index); }},
    {"pruefer", [](char *at, const row_source &t) { return put_numbers(at, t.facts.pruefer + 1, t.n - 2); }},
    {"edges",
     [](char *at, const row_source &t) { return put_edges(at, t.facts.decoded.edges, t.facts.decoded.edge_count); }},
    {"leaves", [](char *at, const row_source &t) { return put_number(at, t.facts.decoded.leaf_count); }},
    {"colour",
     [](char *at, const row_source &t) {
         return t.in_gallery ? put_text(at, edge_colour_name(t.facts.decoded.leaf_count)) : at;
     }},
    {"degrees", [](char *at, const row_source &t) { return put_numbers(at, t.facts.degree + 1, t.n); }},
    {"shape",
     [](char *at, const row_source &t) {
         return put_text(at, t.in_gallery ? shape_name(t.n, t.facts.shape) : t.shape_beyond.c_str());
     }},
    {"page", put_place<&cell::page>},
    {"row", put_place<&cell::row>},
    {"column", put_place<&cell::column>},
    {"x", put_place<&cell::x>},
    {"y", put_place<&cell::y>},
};

static_assert(sizeof columns / sizeof columns[0] == record_field_count, "record_field_count counts the columns");

const char *const *column_names()
{
    static const char *names[record_field_count];
    for (int k = 0; k < record_field_count; ++k)
        names[k] = columns[k].name;
    return names;
}

char *put_row(const row_source &tree, char *at)
{
    for (int k = 0; k < record_field_count; ++k) {
        if (k)
            *at++ = ',';
        at = columns[k].put(at, tree);
    }
    return at;
}

// A tree on more vertices than the gallery has: its facts from its own edges.
row_source beyond_gallery(int n, std::uint64_t tree_index)
{
    row_source tree{n, tree_index, {}, false, {}, {}};
    tree.facts.decoded = decode_tree(n, tree_index);
    pruefer_sequence(n, tree_index, tree.facts.pruefer);
    count_degrees(tree.facts.decoded.edges, tree.facts.decoded.edge_count, tree.facts.degree);
    tree.facts.shape = -1;
    tree.shape_beyond = tree_shape_name(n, tree.facts.decoded.edges);
    return tree;
}

} // namespace

const char *const *const record_field_names = column_names();

char *put_record_row(int n, int tree_index, char *at)
{
    return put_row({n, static_cast<std::uint64_t>(tree_index), facts_of(n, tree_index), true, tree_cell(tree_index), {}},
                   at);
}

tree_record record_of(int n, std::uint64_t tree_index)
{
    // Sixteen vertices' edges, degrees and shape name are longer than a
    // gallery row.
    char row[4 * record_row_room];
    const char *const end = n > max_vertices ? put_row(beyond_gallery(n, tree_index), row)
                                             : put_record_row(n, static_cast<int>(tree_index), row);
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
