// What each step of an explanation shows, worked out without drawing it:
// where the vertices sit on their ring and their labels beside them, each
// edge's look, the leaf ringed, the sequence's numbers and how each is
// shown, the heading. The export's cairo picture and the browser's explorer
// both draw from it, so both show the same steps.
#pragma once

#include "trees/steps.h"

#include <string>

// The panel one step is drawn in, in pixels, and the ring on it (y down).
constexpr int panel_width = 240, panel_height = 350;
constexpr double ring_x = panel_width / 2.0, ring_y = 150;   // the ring's centre in its panel
constexpr double ring_radius = 70;                           // the vertices' polygon
constexpr double dot_radius = 7;
constexpr double label_size = 16;                            // of the vertex labels
constexpr double edge_width = 6, faint_edge_width = 2;
constexpr double sequence_y = 298;                           // the baseline of the sequence's numbers

// The step's highlight, the grey of the edges around it, and the light grey
// of what the rule is done with, as RGB 0..255.
constexpr int highlight_rgb[3] = {235, 130, 0};
constexpr int found_edge_rgb[3] = {130, 130, 130};
constexpr int faint_rgb[3] = {190, 190, 190};

enum class edge_look {
    none,       // not drawn in this step
    found,      // decoding: found before; encoding: not removed yet (grey, wide)
    faint,      // encoding: removed before (light grey, thin)
    current,    // the edge of this step (highlight, wide)
    finished,   // the last step: the whole tree in its gallery colour (up to eight vertices)
};

enum class number_look {
    plain,      // black: to come when decoding, written when encoding
    current,    // this step's number: highlight, bold, underlined
    faint,      // light grey: used when decoding, a slot not yet written ("_") when encoding
};

struct step_view {
    int n = 0, step = 0;   // step 1..n - 1
    bool encoding = false;
    std::string heading;   // "Step 1: join 1-3", "Step 1: remove leaf 1", "Step 5: 4-6 is left"
    edge edges[max_tree_vertices - 1] = {};   // as the steps found them
    edge_look looks[max_tree_vertices - 1] = {};
    int leaf_count = 0;                        // the tree's, for the finished edges' colour
    bool faded[max_tree_vertices + 1] = {};    // by label: leaves of earlier steps
    int ringed = 0;                       // this step's leaf, 0 on the last step
    std::string caption;                  // "Pr\u00fcfer sequence" or "the sequence is empty"
    std::string numbers[max_tree_vertices - 1];   // positions 1..n-2, as shown
    number_look number_looks[max_tree_vertices - 1] = {};
};

// On more than eight vertices the gallery's colours, one per leaf count up
// to seven, run out: the last step keeps the steps' own colours, the edges
// found before in grey and its own edge in the highlight.
step_view view_of_step(const pruefer_steps &steps, int step, bool encoding);

// Where number k (1..count) of the sequence stands under the ring: its
// centre's offset (dx, dy) from the middle of the sequence's line, and its
// font size. Up to eight numbers make one row; longer sequences two rows, a
// little smaller, so that two-digit labels stay apart inside the panel.
void sequence_place(int count, int k, double &dx, double &dy, double &font_size);

// The centre of the dot at `angle` (counter-clockwise from the right, the
// figure's vertex angle) in a panel whose top left is (0, 0).
void ring_dot(double angle, double &x, double &y);

// Where a label's text is centred for a dot of radius `dot` at (x, y): just
// outside the ring whose centre is (cx, cy), on the line from it through the
// dot, clear of every edge, which all run inward.
void label_centre(double cx, double cy, double x, double y, double dot, double font_size, double &lx, double &ly);
