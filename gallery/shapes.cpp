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
} // namespace

// The shapes of n vertices, found once by looking at every labelled tree.
static const std::vector<shape_entry> &shapes_of(int n)
{
    static std::vector<shape_entry> tables[max_vertices + 1];
    static std::once_flag built[max_vertices + 1];
    std::call_once(built[n], [n] {
        std::vector<shape_entry> &table = tables[n];
        for (int tree_index = 0; tree_index < tree_count(n); ++tree_index) {
            const tree t = decode_tree(n, tree_index);
            int degree[max_vertices + 1] = {};
            for (int k = 0; k < t.edge_count; ++k) {
                ++degree[t.edges[k].from];
                ++degree[t.edges[k].to];
            }
            const shape_key key = shape_key_of(n, t, degree);
            auto known = std::find_if(table.begin(), table.end(), [&](const shape_entry &s) { return s.key == key; });
            if (known == table.end())
                table.push_back({key, name_of(key), tree_index, 1});
            else
                ++known->count;
        }
        std::sort(table.begin(), table.end(), [](const shape_entry &p, const shape_entry &q) { return p.key < q.key; });
    });
    return tables[n];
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

int shape_number(int n, const shape_key &key)
{
    const std::vector<shape_entry> &table = shapes_of(n);
    for (size_t k = 0; k < table.size(); ++k)
        if (table[k].key == key)
            return static_cast<int>(k);
    return -1;
}
