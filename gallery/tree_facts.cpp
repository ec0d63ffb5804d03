/*
 * Writes edges and number lists as text and gathers the facts about one tree, taking its shape
 * number from the shared table instead of working it out again.
 */
#include "gallery.h"
#include "shape_key.h"

std::string edge_text(const edge &e)
{
    return std::to_string(e.from) + "-" + std::to_string(e.to);
}

std::string spaced_numbers(const int values[], int from, int to)
{
    std::string text;
    for (int k = from; k <= to; ++k)
        text += (k > from ? " " : "") + std::to_string(values[k]);
    return text;
}

void count_degrees(const edge edges[], int count, int degree[])
{
    for (int k = 0; k < count; ++k) {
        ++degree[edges[k].from];
        ++degree[edges[k].to];
    }
}

tree_facts facts_of(int n, int tree_index)
{
    // The braces zero `degree`, which count_degrees only adds to.
    tree_facts facts{};
    facts.decoded = decode_tree(n, tree_index);
    pruefer_sequence(n, tree_index, facts.pruefer);
    count_degrees(facts.decoded.edges, facts.decoded.edge_count, facts.degree);
    facts.shape = shape_of_tree(n, tree_index);
    return facts;
}
