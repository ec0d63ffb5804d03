/*
 * Records the smallest-leaf rule step by step, from a sequence or from a tree's edges, in the same
 * pruefer_steps form. Decoding copies what decode_sequence finds, while encoding removes leaves
 * itself, keeping degrees and removed edges in step. tree_fault tells beforehand whether edges are
 * fit for encode_steps.
 */
#include "trees/steps.h"

#include "trees/text.h"

// The gallery's own decoding finds the edges in the order of the steps.
pruefer_steps decode_steps(int n, const int seq[])
{
    pruefer_steps steps;
    steps.n = n;
    for (int k = 1; k <= n - 2; ++k)
        steps.sequence[k] = seq[k];
    const tree t = decode_sequence(n, seq);
    for (int k = 0; k < t.edge_count; ++k)
        steps.edges[k] = t.edges[k];
    return steps;
}

// For 1-3 2-3 3-4 5-4 4-6 the leaves go in the order 1, 2, 3, 5, which writes 3 3 4 4 and leaves
// 4-6.
pruefer_steps encode_steps(int n, const edge edges[])
{
    pruefer_steps steps;
    steps.n = n;
    int degree[max_tree_vertices + 1] = {};
    bool removed[max_tree_vertices - 1] = {};   // by edge
    count_degrees(edges, n - 1, degree);
    for (int k = 1; k <= n - 2; ++k) {
        const int leaf = smallest_leaf(n, degree);
        // A leaf has exactly one edge not yet removed: the one to its neighbour.
        int neighbour = 0;
        // Labels start at 1, so 0 means not found yet and ends the search at the first match.
        for (int j = 0; j < n - 1 && neighbour == 0; ++j)
            if (!removed[j] && (edges[j].from == leaf || edges[j].to == leaf)) {
                removed[j] = true;
                neighbour = edges[j].from == leaf ? edges[j].to : edges[j].from;
            }
        steps.sequence[k] = neighbour;
        steps.edges[k - 1] = {leaf, neighbour};
        // The leaf drops to degree 0 and is not picked again; the neighbour may become a leaf for
        // the next step, as 3 does once 1 and 2 are gone.
        --degree[leaf];
        --degree[neighbour];
    }
    steps.edges[n - 2] = last_two_leaves(n, degree);
    return steps;
}

// Loops and repeated edges would also close a cycle; testing them first gives the more exact
// message.
std::string tree_fault(int n, const edge edges[])
{
    for (int k = 0; k < n - 1; ++k) {
        if (edges[k].from == edges[k].to)
            return "edge " + edge_text(edges[k]) + " joins " + std::to_string(edges[k].from) + " to itself";
        for (int j = 0; j < k; ++j)
            if ((edges[j].from == edges[k].from && edges[j].to == edges[k].to) ||
                (edges[j].from == edges[k].to && edges[j].to == edges[k].from))
                return "repeated edge " + edge_text(edges[k]);
    }
    bool touched[max_tree_vertices + 1] = {};
    for (int k = 0; k < n - 1; ++k)
        touched[edges[k].from] = touched[edges[k].to] = true;
    for (int v = 1; v <= n; ++v)
        if (!touched[v])
            return "vertex " + std::to_string(v) + " is on no edge";
    // Joining components one edge at a time: an edge within one closes a cycle.
    int component[max_tree_vertices + 1];
    for (int v = 1; v <= n; ++v)
        component[v] = v;
    for (int k = 0; k < n - 1; ++k) {
        const int a = component[edges[k].from], b = component[edges[k].to];
        if (a == b)
            return "edge " + edge_text(edges[k]) + " closes a cycle";
        // Merging relabels all of b's component as a. With 1-2, 2-3, 3-1 the third edge finds both
        // ends in component 1. No separate test for connection is needed: n - 1 edges without a
        // cycle join all n vertices.
        for (int v = 1; v <= n; ++v)
            if (component[v] == b)
                component[v] = a;
    }
    return "";
}
