// The tree gallery: decoding tree indices and the facts about each tree,
// drawing one tree's figure, and laying the figures out on pages of 15 x 11
// cells. Every function taking n works for trees on n = 2..8 vertices; the
// window shows six, and the short forms without n are those six.
#pragma once

#include <SDL.h>

#include <string>

constexpr int min_vertices = 2, max_vertices = 8;
constexpr int window_vertices = 6;

constexpr int cell_size = 50;
constexpr int page_columns = 15;
constexpr int page_rows = 11;
constexpr int page_cells = page_columns * page_rows;

// n^(n-2) labelled trees on n vertices, one per Pruefer sequence, and the
// pages of 165 figures they fill.
constexpr int tree_count(int n)
{
    int count = 1;
    for (int k = 0; k < n - 2; ++k)
        count *= n;
    return count;
}
constexpr int page_count(int n)
{
    return (tree_count(n) + page_cells - 1) / page_cells;
}

constexpr int tree_total = tree_count(window_vertices);   // 1296
constexpr int page_total = page_count(window_vertices);   // 8

// Colours in the screen's format; palette[k] colours the edges of a tree
// with k leaves.
extern Uint32 white, black, palette[8];

// Maps white, black and the palette on the current screen's format. False,
// with SDL's error naming the format, when it is not one the gallery can
// draw on (32 bits a pixel, each channel one run of mask bits).
bool map_colours();

// The legend's name for the edge colour of a tree with 2..7 leaves:
// "violet", "red", "cyan", "green", "blue" or "grey".
const char *edge_colour_name(int leaf_count);

struct edge {
    int from, to;
};

// "3-1": an edge as the catalogue and the explanations write it.
std::string edge_text(const edge &e);

// Numbers joined by single spaces, values[from..to]: "3 3 4 4", or "" when
// from > to.
std::string spaced_numbers(const int values[], int from, int to);

// degree[1..n] from `count` edges; degree must start at zero.
void count_degrees(const edge edges[], int count, int degree[]);

struct tree {
    int leaf_count;
    int edge_count;                  // n - 1
    edge edges[max_vertices - 1];    // in drawing order, each from the removed leaf
};

// Tree index 0..n^(n-2)-1 -> its Pruefer sequence: the index's n-2 base-n
// digits, each raised by one, into seq[1..n-2], seq[1] the most significant.
void pruefer_sequence(int n, int tree_index, int seq[max_vertices - 1]);

// Tree index -> its Pruefer sequence, decoded by the smallest-leaf rule into
// n - 1 edges.
tree decode_tree(int n, int tree_index);

// What a reader asks about one tree, all worked out from its decoded edges.
struct tree_facts {
    tree decoded;
    int pruefer[max_vertices - 1];   // positions 1..n-2
    int degree[max_vertices + 1];    // by label 1..n
    int shape;                       // 0..shape_count(n) - 1
};

tree_facts facts_of(int n, int tree_index);

// The unlabelled trees on n vertices (1, 1, 2, 3, 6, 11, 23 for n = 2..8),
// numbered in the order of the README's tables; every labelled tree is one.
int shape_count(int n);

// A name no other shape on n vertices shares: "path", "star",
// "spider 3-1-1", "caterpillar 3-2-3", ...
const char *shape_name(int n, int shape);

// The lowest tree index of that shape, and how many trees have it.
int first_tree_of_shape(int n, int shape);
int trees_of_shape(int n, int shape);

// Vertex positions of the figure being drawn, by label 1..n; one copy per
// thread, so that pages can be drawn side by side (__thread for the reason
// raster.h gives).
extern __thread int vx[max_vertices + 1], vy[max_vertices + 1];

// The angle of `label` (1..n) on the ring of n, counter-clockwise from the
// right: (label - 1) * 6.28318 / n, a hair under a full turn's share.
double vertex_angle(int n, int label);

// Where the figure centred on (cx, cy) puts `label`: 15 pixels out at its
// angle, truncated.
void vertex_position(int n, int label, int cx, int cy, int &x, int &y);

// n dots on a circle around (cx, cy), then the n - 1 edges over them.
void draw_tree_figure(int n, int tree_index, int cx, int cy);

// Where a tree's figure is drawn: page, row 1..11 and column 1..15 counted
// from the top left, and the cell's centre in window pixels.
struct cell {
    int page, row, column, x, y;
};

cell tree_cell(int tree_index);

// Centre of the cell the next figure goes into (per drawing thread).
extern __thread int cursor_x, cursor_y;

// "Labelled trees on four vertices - page 1 of 1": the window's caption and
// the title of an exported page.
std::string page_title(int n, int page);

// "Labelled trees on four vertices": the title of a document of all pages.
std::string gallery_title(int n);

// Clears the screen to white and draws the figures of page 1..page_count(n).
// False (with SDL's error set) when the surface cannot be cleared or locked.
bool draw_page(int n, int page);

// The six-vertex forms the window and its tests use.
inline void pruefer_sequence(int tree_index, int seq[max_vertices - 1])
{
    pruefer_sequence(window_vertices, tree_index, seq);
}
inline tree decode_tree(int tree_index)
{
    return decode_tree(window_vertices, tree_index);
}
inline tree_facts facts_of(int tree_index)
{
    return facts_of(window_vertices, tree_index);
}
inline const char *shape_name(int shape)
{
    return shape_name(window_vertices, shape);
}
inline int first_tree_of_shape(int shape)
{
    return first_tree_of_shape(window_vertices, shape);
}
inline void draw_tree_figure(int tree_index, int cx, int cy)
{
    draw_tree_figure(window_vertices, tree_index, cx, cy);
}
inline std::string page_title(int page)
{
    return page_title(window_vertices, page);
}
inline bool draw_page(int page)
{
    return draw_page(window_vertices, page);
}

// The six shapes on six vertices, in their table order.
enum tree_shape {
    shape_path,
    shape_star,
    shape_double_star,   // two adjacent vertices of degree 3
    shape_spider_2111,   // one vertex of degree 4
    shape_spider_311,    // one vertex of degree 3, legs of 3, 1 and 1 edges
    shape_spider_221,    // one vertex of degree 3, legs of 2, 2 and 1 edges
};
constexpr int shape_total = 6;

// The page cycle: draw each page, then hand it to show_page, which shows it
// and waits for the user. Returns 0 after the last page, 1 on a failure
// (already reported on stderr).
int run_gallery();

// Supplied by the front end (the window, or a test): shows the drawn page
// and returns once the user moves on; false after reporting a failure.
bool show_page(int page);
