#include "shapes/layout.h"

#include "shapes/neighbours.h"
#include "shapes/shape_key.h"

#include <cmath>

namespace {
// The layout being built: labels of the tree mapped to the layout's numbers
// as they are placed.
struct builder {
    shape_layout out;
    int number[max_tree_vertices + 1];   // by label; 0 until placed
    int placed;
};
} // namespace

constexpr double pi = 3.14159265358979323846;

static void place(builder &b, int label, double x, double y)
{
    const int v = ++b.placed;
    b.number[label] = v;
    b.out.x[v] = x;
    b.out.y[v] = y;
}

// The point `length` from (x, y) at `angle`, counter-clockwise from the
// right as the eye sees it (y grows downwards).
static void place_at_angle(builder &b, int label, double x, double y, double angle, double length)
{
    place(b, label, x + length * std::cos(angle), y - length * std::sin(angle));
}

// A path from one end: in a row.
static void lay_path(const neighbours &a, int n, builder &b)
{
    int end = 1;
    while (a.count[end] != 1)
        ++end;
    for (int k = 0, at = end, previous = 0; k < n; ++k) {
        place(b, at, k - (n - 1) / 2.0, 0);
        int next = 0;
        for (int j = 0; j < a.count[at]; ++j)
            if (a.next[at][j] != previous)
                next = a.next[at][j];
        previous = at;
        at = next;
    }
}

// A spider (and a star, a spider of legs 1): the branch vertex in the
// middle, leg k a ray at k / legs of a turn, the first pointing right; its
// vertices a unit apart.
static void lay_spider(const neighbours &a, int centre, builder &b)
{
    place(b, centre, 0, 0);
    const int legs = a.count[centre];
    // Longest leg first, so the picture reads as the name does.
    int first[max_tree_vertices], length[max_tree_vertices];
    for (int k = 0; k < legs; ++k) {
        first[k] = a.next[centre][k];
        length[k] = leg_length(a, centre, first[k]);
    }
    for (int k = 1; k < legs; ++k)
        for (int j = k; j > 0 && length[j] > length[j - 1]; --j) {
            std::swap(length[j], length[j - 1]);
            std::swap(first[j], first[j - 1]);
        }
    for (int k = 0; k < legs; ++k) {
        const double angle = 2 * pi * k / legs;
        for (int step = 1, at = first[k], previous = centre; step <= length[k]; ++step) {
            place_at_angle(b, at, 0, 0, angle, step);
            if (step < length[k]) {
                const int next = onward(a, at, previous);
                previous = at;
                at = next;
            }
        }
    }
}

// A caterpillar (a double star is one with a spine of two): the spine in a
// row a unit apart; each end's leaves fanned outwards, the spine going on
// straight when there is one; the leaves of a vertex within the spine
// shared between above and below, each side within 22.5 degrees of the
// vertical, so that neighbours' leaves keep apart.
static void lay_caterpillar(const neighbours &a, int n, builder &b)
{
    auto inner = [&](int v) { return a.count[v] >= 2; };
    int spine[max_tree_vertices];
    const int length = caterpillar_spine(n, a, spine);
    for (int k = 0; k < length; ++k)
        place(b, spine[k], k - (length - 1) / 2.0, 0);
    for (int k = 0; k < length; ++k) {
        const int v = spine[k];
        int leaves[max_tree_vertices], count = 0;
        for (int j = 0; j < a.count[v]; ++j)
            if (!inner(a.next[v][j]))
                leaves[count++] = a.next[v][j];
        const double x = b.out.x[b.number[v]];
        if (k == 0 || k == length - 1) {
            // Outwards: up to 150 degrees of fan, 50 between leaves.
            const double outward = k == 0 ? pi : 0;
            const double spread = count > 1 ? std::fmin(150.0, 50.0 * (count - 1)) * pi / 180 : 0;
            for (int j = 0; j < count; ++j)
                place_at_angle(b, leaves[j], x, 0, outward + (count > 1 ? spread / 2 - spread * j / (count - 1) : 0), 1);
            continue;
        }
        const int above = (count + 1) / 2;
        for (int j = 0; j < count; ++j) {
            const int side = j < above ? above : count - above, at = j < above ? j : j - above;
            const double offset = side > 1 ? (pi / 4) * (at / (side - 1.0) - 0.5) : 0;
            place_at_angle(b, leaves[j], x, 0, j < above ? pi / 2 + offset : -pi / 2 - offset, 1);
        }
    }
}

// Hung from `at` at depth `depth`: leaves take the next free column from
// `column`, a parent stands over the middle of its children, so that each
// subtree keeps to its own columns and no edges cross.
static double hang(const neighbours &a, builder &b, int at, int parent, int depth, double &column)
{
    double sum = 0;
    int children = 0;
    // Numbered before its children, so that the layout counts from the top.
    place(b, at, 0, depth);
    const int v = b.number[at];
    for (int k = 0; k < a.count[at]; ++k)
        if (a.next[at][k] != parent) {
            sum += hang(a, b, a.next[at][k], at, depth + 1, column);
            ++children;
        }
    const double x = children == 0 ? column++ : sum / children;
    b.out.x[v] = x;
    return x;
}

// Anything else: hung from its centre, or from both ends of its central edge
// side by side on the top row.
static void lay_hung(const neighbours &a, int n, builder &b)
{
    int centres[2];
    const int found = tree_centres(n, a, centres);
    double column = 0;
    if (found == 1) {
        hang(a, b, centres[0], 0, 0, column);
    } else {
        hang(a, b, centres[0], centres[1], 0, column);
        hang(a, b, centres[1], centres[0], 0, column);
    }
    for (int v = 1; v <= n; ++v)
        b.out.x[v] -= (column - 1) / 2;
}

shape_layout layout_of(int n, const edge edges[])
{
    const neighbours a = neighbours_of(n, edges);
    builder b{};
    b.out.n = n;
    tree t{};
    t.edge_count = n - 1;
    int degree[max_tree_vertices + 1] = {};
    for (int k = 0; k < n - 1; ++k)
        t.edges[k] = edges[k];
    count_degrees(t.edges, n - 1, degree);
    const shape_key key = shape_key_of(n, t, degree);
    int branch = 0;
    for (int v = 1; v <= n; ++v)
        if (degree[v] >= 3 || (key[0] == kind_star && degree[v] == n - 1))
            branch = v;
    switch (key[0]) {
    case kind_path:
        lay_path(a, n, b);
        break;
    case kind_star:
    case kind_spider:
        lay_spider(a, branch, b);
        break;
    case kind_double_star:
    case kind_caterpillar:
        lay_caterpillar(a, n, b);
        break;
    default:
        lay_hung(a, n, b);
        break;
    }
    for (int k = 0; k < n - 1; ++k)
        b.out.edges[k] = {b.number[edges[k].from], b.number[edges[k].to]};
    for (int label = 1; label <= n; ++label)
        b.out.label[b.number[label]] = label;
    return b.out;
}

shape_layout shape_layout_of(int n, int shape)
{
    const tree t = decode_tree(n, first_tree_of_shape(n, shape));
    return layout_of(n, t.edges);
}
