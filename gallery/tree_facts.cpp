#include "gallery.h"
#include "shape_key.h"

tree_facts facts_of(int n, int tree_index)
{
    tree_facts facts{};
    facts.decoded = decode_tree(n, tree_index);
    pruefer_sequence(n, tree_index, facts.pruefer);
    for (int k = 0; k < facts.decoded.edge_count; ++k) {
        ++facts.degree[facts.decoded.edges[k].from];
        ++facts.degree[facts.decoded.edges[k].to];
    }
    facts.shape = shape_of_tree(n, tree_index);
    return facts;
}
