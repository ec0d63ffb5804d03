#include "shapes/shape_key.h"
#include "shapes/shapes.h"
#include "trees/in_parts.h"

#include <algorithm>
#include <functional>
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

// Trees first..last - 1 classified: the shapes met, in the order met, with
// each one's first tree and count, and each tree's place among them.
static void classify(int n, int first, int last, std::vector<shape_entry> &found, unsigned char *of_tree)
{
    for (int tree_index = first; tree_index < last; ++tree_index) {
        const tree t = decode_tree(n, tree_index);
        int degree[max_tree_vertices + 1] = {};
        count_degrees(t.edges, t.edge_count, degree);
        const shape_key key = shape_key_of(n, t, degree);
        size_t known = 0;
        while (known < found.size() && found[known].key != key)
            ++known;
        if (known == found.size())
            found.push_back({key, std::string(), tree_index, 0});
        ++found[known].count;
        of_tree[tree_index] = static_cast<unsigned char>(known);
    }
}

// Eight vertices' 262,144 trees are classified in stretches side by side,
// then the stretches' shapes merged in index order, so the first tree of a
// shape is the first in the lowest stretch that met it.
static void build_table(int n, shape_table &table)
{
    const int total = tree_count(n);
    const int parts = total < 20000 ? 1 : 16;
    table.of_tree.resize(total);
    std::vector<std::vector<shape_entry>> found(parts);
    auto part = [&](int k) {
        classify(n, static_cast<int>(static_cast<long>(total) * k / parts),
                 static_cast<int>(static_cast<long>(total) * (k + 1) / parts), found[k], table.of_tree.data());
    };
    run_in_parts(parts, part);

    std::vector<shape_entry> &shapes = table.shapes;
    for (int k = 0; k < parts; ++k) {
        unsigned char merged[256];
        for (size_t j = 0; j < found[k].size(); ++j) {
            const shape_entry &entry = found[k][j];
            size_t known = 0;
            while (known < shapes.size() && shapes[known].key != entry.key)
                ++known;
            if (known == shapes.size())
                shapes.push_back({entry.key, name_of(entry.key), entry.first, 0});
            shapes[known].count += entry.count;
            merged[j] = static_cast<unsigned char>(known);
        }
        const int first = static_cast<int>(static_cast<long>(total) * k / parts);
        const int last = static_cast<int>(static_cast<long>(total) * (k + 1) / parts);
        for (int tree_index = first; tree_index < last; ++tree_index)
            table.of_tree[tree_index] = merged[table.of_tree[tree_index]];
    }

    // Into table order, and each tree's number with it.
    std::vector<size_t> order(shapes.size());
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::sort(order.begin(), order.end(), [&](size_t p, size_t q) { return shapes[p].key < shapes[q].key; });
    std::vector<unsigned char> place(shapes.size());
    std::vector<shape_entry> sorted;
    for (size_t k = 0; k < order.size(); ++k) {
        place[order[k]] = static_cast<unsigned char>(k);
        sorted.push_back(shapes[order[k]]);
    }
    shapes = sorted;
    for (unsigned char &shape : table.of_tree)
        shape = place[shape];
}

// The shapes of n vertices, found once by looking at every labelled tree,
// and the shape of each tree, kept for the catalogue's rows.
static const shape_table &table_of(int n)
{
    static shape_table tables[max_vertices + 1];
    static std::once_flag built[max_vertices + 1];
    std::call_once(built[n], build_table, n, std::ref(tables[n]));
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

std::string tree_shape_name(int n, const edge edges[])
{
    tree t{};
    t.edge_count = n - 1;
    for (int k = 0; k < n - 1; ++k)
        t.edges[k] = edges[k];
    int degree[max_tree_vertices + 1] = {};
    count_degrees(t.edges, t.edge_count, degree);
    return name_of(shape_key_of(n, t, degree));
}
