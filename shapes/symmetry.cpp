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
