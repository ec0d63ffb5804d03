// The edge colours: every edge of a tree's figure takes the colour of the
// tree's leaf count. Entry k is for k leaves; each channel is 210 or 110,
// darkened where bit 2 (red), 1 (green) or 0 (blue) of k is set.
#pragma once

#include "trees/trees.h"

struct edge_colour {
    unsigned char r, g, b;
    const char *name;   // the legend's and the catalogue's word; "" where no tree has it
};

constexpr int edge_colour_count = 8;

constexpr edge_colour edge_colours[edge_colour_count] = {
    {210, 210, 210, ""},      {210, 210, 110, ""},     {210, 110, 210, "violet"}, {210, 110, 110, "red"},
    {110, 210, 210, "cyan"},  {110, 210, 110, "green"}, {110, 110, 210, "blue"},   {110, 110, 110, "grey"},
};

// A tree on n >= 3 vertices has at most n - 1 leaves, and two vertices make
// two: every leaf count must have its colour.
static_assert(max_vertices - 1 < edge_colour_count && 2 < edge_colour_count,
              "a leaf count of the largest trees has no edge colour");

inline const char *edge_colour_name(int leaf_count)
{
    return edge_colours[leaf_count].name;
}
