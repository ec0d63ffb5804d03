#include "catalogue/record.h"

#include "catalogue/facts.h"
#include "shapes/shapes.h"
#include "trees/edge_colours.h"
#include "trees/grid.h"
#include "trees/text.h"

#include <utility>

namespace {

// One tree, as its columns read it.
struct row_source {
    int n, index;
    tree_facts facts;
    cell place;
};

char *put_text(char *at, const char *text)
{
    while (*text)
        *at++ = *text++;
    return at;
}

char *put_edges(char *at, const tree &t)
{
    return put_edges(at, t.edges, t.edge_count);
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
    {"index", [](char *at, const row_source &t) { return put_number(at, t.index); }},
    {"pruefer", [](char *at, const row_source &t) { return put_numbers(at, t.facts.pruefer + 1, t.n - 2); }},
    {"edges", [](char *at, const row_source &t) { return put_edges(at, t.facts.decoded); }},
    {"leaves", [](char *at, const row_source &t) { return put_number(at, t.facts.decoded.leaf_count); }},
    {"colour", [](char *at, const row_source &t) { return put_text(at, edge_colour_name(t.facts.decoded.leaf_count)); }},
    {"degrees", [](char *at, const row_source &t) { return put_numbers(at, t.facts.degree + 1, t.n); }},
    {"shape", [](char *at, const row_source &t) { return put_text(at, shape_name(t.n, t.facts.shape)); }},
    {"page", [](char *at, const row_source &t) { return put_number(at, t.place.page); }},
    {"row", [](char *at, const row_source &t) { return put_number(at, t.place.row); }},
    {"column", [](char *at, const row_source &t) { return put_number(at, t.place.column); }},
    {"x", [](char *at, const row_source &t) { return put_number(at, t.place.x); }},
    {"y", [](char *at, const row_source &t) { return put_number(at, t.place.y); }},
};

static_assert(sizeof columns / sizeof columns[0] == record_field_count, "record_field_count counts the columns");

const char *const *column_names()
{
    static const char *names[record_field_count];
    for (int k = 0; k < record_field_count; ++k)
        names[k] = columns[k].name;
    return names;
}

} // namespace

const char *const *const record_field_names = column_names();

char *put_record_row(int n, int tree_index, char *at)
{
    const row_source tree = {n, tree_index, facts_of(n, tree_index), tree_cell(tree_index)};
    for (int k = 0; k < record_field_count; ++k) {
        if (k)
            *at++ = ',';
        at = columns[k].put(at, tree);
    }
    return at;
}

// A tree on more vertices than the gallery has: the fields its own edges
// give, by the columns' names; no page, row or column, and no colour, which
// counts only to seven leaves.
static tree_record record_beyond_gallery(int n, std::uint64_t tree_index)
{
    const tree t = decode_tree(n, tree_index);
    int seq[max_tree_vertices - 1];
    pruefer_sequence(n, tree_index, seq);
    int degree[max_tree_vertices + 1] = {};
    count_degrees(t.edges, t.edge_count, degree);
    char edges[8 * max_tree_vertices];
    const std::pair<const char *, std::string> known[] = {
        {"index", std::to_string(tree_index)},
        {"pruefer", spaced_numbers(seq, 1, n - 2)},
        {"edges", std::string(edges, put_edges(edges, t))},
        {"leaves", std::to_string(t.leaf_count)},
        {"degrees", spaced_numbers(degree, 1, n)},
        {"shape", tree_shape_name(n, t.edges)},
    };
    tree_record record;
    for (int k = 0; k < record_field_count; ++k)
        for (const auto &field : known)
            if (std::string(record_field_names[k]) == field.first)
                record.fields[k] = field.second;
    return record;
}

tree_record record_of(int n, std::uint64_t tree_index)
{
    if (n > max_vertices)
        return record_beyond_gallery(n, tree_index);
    char row[record_row_room];
    const char *const end = put_record_row(n, static_cast<int>(tree_index), row);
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
