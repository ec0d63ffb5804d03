// The page grid: 15 x 11 cells of 50 pixels on an 800 x 600 page, filled
// row by row, and where each tree's figure stands on it.
#pragma once

#include "trees/trees.h"

constexpr int cell_size = 50;
constexpr int page_columns = 15;
constexpr int page_rows = 11;
constexpr int page_cells = page_columns * page_rows;

// The centre of the first cell, and the largest centre a cursor can have
// before it leaves a row (the last column's centre is below it).
constexpr int first_centre = cell_size / 2;
constexpr int last_column_limit = page_columns * cell_size;   // 750

// The pages of 165 figures that `count` trees fill: those a choice of trees
// fills, and (below) all trees on n vertices.
constexpr int chosen_page_count(int count)
{
    return (count + page_cells - 1) / page_cells;
}

constexpr int page_count(int n)
{
    return chosen_page_count(tree_count(n));
}

constexpr int page_total = page_count(window_vertices);   // 8

// Cells fill row by row, left to right; the cursor leaves the last row when
// the page is full.
inline void advance_cursor(int &x, int &y)
{
    x += cell_size;
    if (x > last_column_limit) {
        y += cell_size;
        x = first_centre;
    }
}

// Where a tree's figure is drawn: page, row 1..11 and column 1..15 counted
// from the top left, and the cell's centre in page pixels.
struct cell {
    int page, row, column, x, y;
};

cell tree_cell(int tree_index);
