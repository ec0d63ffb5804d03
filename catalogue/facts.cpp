/*
 * Gathers a tree's edges, sequence, degrees and shape number, with the degrees counted from the
 * decoded edges.
 */
#include "catalogue/facts.h"

#include "shapes/shapes.h"

tree_facts facts_of(int n, int tree_index)
{
    tree_facts facts{};
    facts.decoded = decode_tree(n, tree_index);
    pruefer_sequence(n, tree_index, facts.pruefer);
    count_degrees(facts.decoded.edges, facts.decoded.edge_count, facts.degree);
    facts.shape = shape_of_tree(n, tree_index);
    return facts;
}
