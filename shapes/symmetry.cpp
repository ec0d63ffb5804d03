#include "shapes/symmetry.h"

#include "shapes/neighbours.h"
#include "shapes/shapes.h"

#include <string>

namespace {
struct rooted {
    std::string form;   // nested brackets, children sorted: equal for equal rooted shapes
    long symmetries;
};
} // namespace

// The subtree hung from `at`, away from `parent` (0: none).
static rooted rooted_at(const neighbours &a, int at, int parent)
{
    rooted children[max_tree_vertices];
    int count = 0;
    for (int k = 0; k < a.count[at]; ++k)
        if (a.next[at][k] != parent)
            children[count++] = rooted_at(a, a.next[at][k], at);
    // Sorted by form, so equal subtrees stand together.
    for (int k = 1; k < count; ++k)
        for (int j = k; j > 0 && children[j].form < children[j - 1].form; --j)
            std::swap(children[j], children[j - 1]);
    rooted out{"(", 1};
    int run = 0;
    for (int k = 0; k < count; ++k) {
        out.form += children[k].form;
        out.symmetries *= children[k].symmetries;
        run = k > 0 && children[k].form == children[k - 1].form ? run + 1 : 1;
        out.symmetries *= run;   // m equal subtrees: 1 * 2 * ... * m
    }
    out.form += ")";
    return out;
}

long automorphism_count(int n, const edge edges[])
{
    const neighbours a = neighbours_of(n, edges);
    int centres[2];
    const int found = tree_centres(n, a, centres);
    if (found == 1)
        return rooted_at(a, centres[0], 0).symmetries;
    // A central edge: each half hung from its end; equal halves may swap.
    const rooted one = rooted_at(a, centres[0], centres[1]);
    const rooted other = rooted_at(a, centres[1], centres[0]);
    return one.symmetries * other.symmetries * (one.form == other.form ? 2 : 1);
}

long shape_automorphisms(int n, int shape)
{
    const tree t = decode_tree(n, first_tree_of_shape(n, shape));
    return automorphism_count(n, t.edges);
}

namespace {
// The search for relabellings: labels 1..n given images in turn, each image
// unused and of the same degree, every edge back to a label already placed
// kept an edge.
struct relabelling_search {
    int n;
    long limit;
    bool joined[max_tree_vertices + 1][max_tree_vertices + 1];
    int degree[max_tree_vertices + 1];
    relabelling current;
    bool used[max_tree_vertices + 1];
    std::vector<relabelling> found;
};
} // namespace

static void extend(relabelling_search &s, int v)
{
    if (static_cast<long>(s.found.size()) >= s.limit)
        return;
    if (v > s.n) {
        s.found.push_back(s.current);
        return;
    }
    for (int w = 1; w <= s.n; ++w) {
        if (s.used[w] || s.degree[w] != s.degree[v])
            continue;
        bool kept = true;
        for (int u = 1; u < v && kept; ++u)
            kept = s.joined[u][v] == s.joined[s.current.image[u]][w];
        if (!kept)
            continue;
        s.used[w] = true;
        s.current.image[v] = w;
        extend(s, v + 1);
        s.used[w] = false;
    }
}

std::vector<relabelling> automorphisms_of(int n, const edge edges[], long limit)
{
    relabelling_search s{};
    s.n = n;
    s.limit = limit;
    for (int k = 0; k < n - 1; ++k) {
        s.joined[edges[k].from][edges[k].to] = s.joined[edges[k].to][edges[k].from] = true;
        ++s.degree[edges[k].from];
        ++s.degree[edges[k].to];
    }
    extend(s, 1);
    return s.found;
}

std::vector<relabelling> shape_relabellings(int n, int shape)
{
    const tree t = decode_tree(n, first_tree_of_shape(n, shape));
    return automorphisms_of(n, t.edges, shape_automorphisms(n, shape));
}

std::string cycle_notation(int n, const relabelling &r)
{
    std::string text;
    bool seen[max_tree_vertices + 1] = {};
    for (int v = 1; v <= n; ++v) {
        if (seen[v] || r.image[v] == v)
            continue;
        text += "(";
        for (int at = v; !seen[at]; at = r.image[at]) {
            seen[at] = true;
            text += (at == v ? "" : " ") + std::to_string(at);
        }
        text += ")";
    }
    return text.empty() ? "the identity" : text;
}
