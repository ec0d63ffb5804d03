// The steps of decoding or encoding one tree as a picture: a row, or two,
// of panels, one a step, drawn with cairo and written as PNG, SVG or PDF.
#pragma once

#include "formats/cairo_file.h"
#include "trees/explain_view.h"
#include "trees/steps.h"

#include <string>

// The panel's size, the ring on it and its colours are the step view's.
constexpr int panels_per_row = 5;          // at most; more steps make two rows

struct panel_grid {
    int columns, rows;
    int width, height;   // of the whole picture, in pixels
};

// The panels for `step_count` steps, in as few rows of at most
// panels_per_row as hold them, shared out evenly between the rows.
panel_grid grid_of(int step_count);

// The centre of `label`'s dot in panel 0..step_count-1 (row by row), in
// the picture's pixels.
void vertex_centre(int n, int panel, int label, double &x, double &y);

// Panel k + 1 shows step k + 1: the vertices, the edges found so far (or,
// encoding, those still left) in grey, the leaf of this step ringed and its
// edge in orange, and the sequence with its numbers used, current and to
// come. The last shows the finished tree in its gallery colour, its index,
// shape and place in the gallery. Encoded into `out`; false, with `reason`,
// when it cannot be written.
inline const picture_formats explanation_formats = {picture_format::png, picture_format::svg,
                                                   picture_format::pdf};

bool encode_explanation_picture(sink &out, picture_format format, const pruefer_steps &steps, bool encoding,
                                std::string &reason);
