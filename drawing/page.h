// A page of the gallery: up to 165 figures on the grid, and its title.
#pragma once

#include "trees/grid.h"

#include <string>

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

// The same for a choice of trees: "Labelled paths on six vertices", and
// with " - page 1 of 3" when page > 0. `trees` names them in the plural.
std::string chosen_title(int n, const std::string &trees, int page = 0, int pages = 0);

// Like draw_page, for the `count` trees listed in `trees`: page 1 holds the
// first 165, each at the cell its place in the list gives it.
bool draw_chosen_page(int n, const int *trees, int count, int page);

// Clears the screen to white and draws one tree's figure centred at (x, y),
// for the pictures that show a figure alone; false as draw_page.
bool draw_lone_figure(int n, int tree_index, int x, int y);

inline std::string page_title(int page)
{
    return page_title(window_vertices, page);
}
inline bool draw_page(int page)
{
    return draw_page(window_vertices, page);
}
