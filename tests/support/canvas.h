// An off-screen 800x600x32 surface for the drawing code, and ways to read
// back what was drawn as whole pixel sets.
#pragma once

#include "raster/raster.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

using point = std::pair<int, int>;   // (x, y)
using point_set = std::set<point>;

// Points `screen` at a fresh surface cleared to `background`; `pitch_pad`
// extra bytes per row give a surface with padded rows.
SDL_Surface *open_canvas(Uint32 background = 0, int pitch_pad = 0);
void close_canvas();

// A test on a fresh black canvas, closed after it.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override { open_canvas(0); }
    void TearDown() override { close_canvas(); }
};

// Every pixel of the canvas that differs from `background`, or equals `colour`.
point_set pixels_not(Uint32 background);
point_set pixels_of(Uint32 colour);

// Builds a point set from rows of text: `mark` at column c of row r is the
// point (x0 + c, y0 + r).
point_set points_from_rows(const std::vector<std::string> &rows, char mark, int x0, int y0);
