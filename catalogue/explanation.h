// The steps of decoding or encoding one tree as plain text, one line a step,
// then the tree's catalogue fields one "name: value" line each, for a reader
// and for a script.
#pragma once

#include "trees/steps.h"

#include <string>

// "step 1: 1 is the smallest leaf not in 3 3 4 4; join 1-3" ... when
// decoding, "step 1: remove 1, the smallest leaf; write down its neighbour 3"
// ... when encoding; then how the index gives the sequence ("digits: 525 =
// 2233 in base 6; each digit + 1: 3 3 4 4"), then "index: 525" ... "y: 125".
// A tree on more than eight vertices has no colour, page, row, column, x or
// y lines.
std::string explanation_text(const pruefer_steps &steps, bool encoding);

// Step k (1..n-1) alone, as its line above reads: "step 1: 1 is the smallest
// leaf not in 3 3 4 4; join 1-3".
std::string step_sentence(const pruefer_steps &steps, int k, bool encoding);
