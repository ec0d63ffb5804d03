#include "gallery.h"

const char *shape_name(int shape)
{
    static const char *const names[shape_total] = {"path",           "star",         "double star",
                                                   "spider 2-1-1-1", "spider 3-1-1", "spider 2-2-1"};
    return names[shape];
}

// The neighbour of `at` other than `previous`, for walking along a leg.
static int next_along(const tree &t, int at, int previous)
{
    for (const edge &e : t.edges) {
        if (e.from == at && e.to != previous)
            return e.to;
        if (e.to == at && e.from != previous)
            return e.from;
    }
    return 0;
}

// Edges from `centre` out to the leaf at the end of the leg that starts
// with `first`, through vertices of degree 2 only.
static int leg_length(const tree &t, const int degree[7], int centre, int first)
{
    int length = 1, previous = centre, at = first;
    while (degree[at] == 2) {
        const int next = next_along(t, at, previous);
        previous = at;
        at = next;
        ++length;
    }
    return length;
}

// On six vertices the number of vertices of degree 3 or more, then the
// degree of the one there is, then its longest leg, tell the six shapes apart.
static int shape_of(const tree &t, const int degree[7])
{
    int branches = 0, centre = 0;
    for (int v = 1; v <= 6; ++v)
        if (degree[v] >= 3) {
            ++branches;
            centre = v;
        }
    if (branches == 0)
        return shape_path;
    if (branches == 2)
        return shape_double_star;
    if (degree[centre] == 5)
        return shape_star;
    if (degree[centre] == 4)
        return shape_spider_2111;
    int longest = 0;
    for (const edge &e : t.edges)
        if (e.from == centre || e.to == centre) {
            const int length = leg_length(t, degree, centre, e.from == centre ? e.to : e.from);
            if (length > longest)
                longest = length;
        }
    return longest == 3 ? shape_spider_311 : shape_spider_221;
}

tree_facts facts_of(int tree_index)
{
    tree_facts facts{};
    facts.decoded = decode_tree(tree_index);
    pruefer_sequence(tree_index, facts.pruefer);
    for (const edge &e : facts.decoded.edges) {
        ++facts.degree[e.from];
        ++facts.degree[e.to];
    }
    facts.shape = shape_of(facts.decoded, facts.degree);
    return facts;
}

int first_tree_of_shape(int shape)
{
    for (int tree_index = 0; tree_index < tree_total; ++tree_index)
        if (facts_of(tree_index).shape == shape)
            return tree_index;
    return -1;
}
