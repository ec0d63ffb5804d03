/*
 * Sorts the labelled trees on n vertices into shapes and answers lookups about them. The first
 * question about an n decodes every one of its trees to fill a table; later ones just read it,
 * from whichever thread. Nothing is range-checked, so n must lie within 2..8 and shape and tree
 * numbers below their counts.
 */
#include "gallery.h"
#include "shape_key.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {
struct shape_entry {
    shape_key key;
    std::string name;
    int first, count;
};

struct shape_table {
    std::vector<shape_entry> shapes;    // in table order
    std::vector<unsigned char> of_tree;   // by tree index: its place in `shapes`
};
} // namespace

// The shapes of n vertices, found once by looking at every labelled tree,
// and the shape of each tree, kept for the catalogue's rows.
static const shape_table &table_of(int n)
{
    static shape_table tables[max_vertices + 1];
    static std::once_flag built[max_vertices + 1];
    // Each n has its own flag, so small trees don't pay for the 262144 of n = 8; a thread arriving
    // during a build waits for it.
    std::call_once(built[n], [n] {
        std::vector<shape_entry> &found = tables[n].shapes;
        std::vector<unsigned char> &of_tree = tables[n].of_tree;
        of_tree.resize(tree_count(n));
        for (int tree_index = 0; tree_index < tree_count(n); ++tree_index) {
            const tree t = decode_tree(n, tree_index);
            int degree[max_vertices + 1] = {};
            for (int k = 0; k < t.edge_count; ++k) {
                ++degree[t.edges[k].from];
                ++degree[t.edges[k].to];
            }
            const shape_key key = shape_key_of(n, t, degree);
            // Indices rise, so the tree that adds a shape is its lowest. For n = 4, index 0
            // (sequence 1 1) adds the star and index 1 (sequence 1 2) the path.
            size_t known = 0;
            while (known < found.size() && found[known].key != key)
                ++known;
            if (known == found.size())
                found.push_back({key, name_of(key), tree_index, 0});
            ++found[known].count;
            of_tree[tree_index] = static_cast<unsigned char>(known);
        }
        // Into table order, and each tree's number with it.
        std::vector<size_t> order(found.size());
        for (size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        std::sort(order.begin(), order.end(), [&](size_t p, size_t q) { return found[p].key < found[q].key; });
        std::vector<unsigned char> place(found.size());
        std::vector<shape_entry> sorted;
        // `place` is the inverse of `order`: with order 2 0 1, the shape found first moves to
        // place 1.
        for (size_t k = 0; k < order.size(); ++k) {
            place[order[k]] = static_cast<unsigned char>(k);
            sorted.push_back(found[order[k]]);
        }
        found = sorted;
        for (unsigned char &shape : of_tree)
            shape = place[shape];
    });
    return tables[n];
}

static const std::vector<shape_entry> &shapes_of(int n)
{
    return table_of(n).shapes;
}

int shape_count(int n)
{
    return static_cast<int>(shapes_of(n).size());
}

const char *shape_name(int n, int shape)
{
    // The pointer stays valid as long as the table, which is not altered once built.
    return shapes_of(n)[shape].name.c_str();
}

int first_tree_of_shape(int n, int shape)
{
    return shapes_of(n)[shape].first;
}

int trees_of_shape(int n, int shape)
{
    return shapes_of(n)[shape].count;
}

int shape_of_tree(int n, int tree_index)
{
    return table_of(n).of_tree[tree_index];
}
