// The tree gallery: decoding tree indices and the facts about each tree,
// drawing one tree's figure, and laying the 1296 figures out on eight pages
// of 15 x 11 cells.
#pragma once

#include <SDL.h>

#include <string>

constexpr int tree_total = 1296;     // 6^4 Pruefer sequences
constexpr int cell_size = 50;
constexpr int page_columns = 15;
constexpr int page_rows = 11;
constexpr int page_cells = page_columns * page_rows;
constexpr int page_total = (tree_total + page_cells - 1) / page_cells;

// Colours in the screen's format; palette[k] colours the edges of a tree
// with k leaves.
extern Uint32 white, black, palette[8];

// Maps white, black and the palette on the current screen's format. False,
// with SDL's error naming the format, when it is not one the gallery can
// draw on (32 bits a pixel, each channel one run of mask bits).
bool map_colours();

// The legend's name for the edge colour of a tree with 2..5 leaves:
// "violet", "red", "cyan" or "green".
const char *edge_colour_name(int leaf_count);

struct edge {
    int from, to;
};

struct tree {
    int leaf_count;
    edge edges[5];   // in drawing order, each from the removed leaf
};

// Tree index 0..1295 -> its Pruefer sequence: the index's four base-6 digits,
// each raised by one, into seq[1..4], seq[1] the most significant.
void pruefer_sequence(int tree_index, int seq[5]);

// Tree index 0..1295 -> its Pruefer sequence, decoded by the smallest-leaf rule.
tree decode_tree(int tree_index);

// The six unlabelled trees on six vertices; every labelled tree is one of them.
enum tree_shape {
    shape_path,
    shape_star,
    shape_double_star,   // two adjacent vertices of degree 3
    shape_spider_2111,   // one vertex of degree 4
    shape_spider_311,    // one vertex of degree 3, legs of 3, 1 and 1 edges
    shape_spider_221,    // one vertex of degree 3, legs of 2, 2 and 1 edges
};
constexpr int shape_total = 6;

// "path", "star", "double star", "spider 2-1-1-1", "spider 3-1-1", "spider 2-2-1".
const char *shape_name(int shape);

// What a reader asks about one tree, all worked out from its decoded edges.
struct tree_facts {
    tree decoded;
    int pruefer[5];   // positions 1..4
    int degree[7];    // by label 1..6
    int shape;        // a tree_shape
};

tree_facts facts_of(int tree_index);

// The lowest tree index of that shape.
int first_tree_of_shape(int shape);

// Vertex positions of the figure being drawn, by label 1..6.
extern int vx[7], vy[7];

// Six dots on a hexagon around (cx, cy), then the five edges over them.
void draw_tree_figure(int tree_index, int cx, int cy);

// Where a tree's figure is drawn: page 1..8, row 1..11 and column 1..15
// counted from the top left, and the cell's centre in window pixels.
struct cell {
    int page, row, column, x, y;
};

cell tree_cell(int tree_index);

// Centre of the cell the next figure goes into.
extern int cursor_x, cursor_y;

// "Labelled trees on six vertices - page 3 of 8": the window's caption and
// the title of an exported page.
std::string page_title(int page);

// Clears the screen to white and draws the figures of page 1..page_total.
// False (with SDL's error set) when the surface cannot be cleared or locked.
bool draw_page(int page);

// The page cycle: draw each page, then hand it to show_page, which shows it
// and waits for the user. Returns 0 after the last page, 1 on a failure
// (already reported on stderr).
int run_gallery();

// Supplied by the front end (the window, or a test): shows the drawn page
// and returns once the user moves on; false after reporting a failure.
bool show_page(int page);
