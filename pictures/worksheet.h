// A worksheet of exercises on Pruefer sequences and its answer key, as an
// A4 PDF drawn with cairo: trees drawn by a seed, half to decode beside an
// empty ring of labelled vertices, half to encode from the tree drawn as its
// shape with a box for each number; then the answers, each with the steps
// the explanation gives. The same request gives the same bytes: no date is
// written and the fonts are embedded.
#pragma once

#include "files/output.h"
#include "trees/steps.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int worksheet_min_vertices = 4, worksheet_max_vertices = 12;
constexpr int worksheet_max_exercises = 40;

struct worksheet_request {
    int n = 6;
    int exercises = 8;
    std::uint64_t seed = 0;
};

// One exercise: decoding its sequence or encoding its tree, and the steps
// that answer it.
struct exercise {
    bool encoding;
    pruefer_steps steps;
};

// The exercises in order: the odd ones decode, the even ones encode, each
// tree drawn by exercise_trees from the seed.
std::vector<exercise> worksheet_exercises(const worksheet_request &request);

// "Decode (3, 3, 4, 4)" or "Encode the tree 1-3 2-3 3-4 5-4 4-6": how the
// answer key names an exercise.
std::string answer_heading(const exercise &e);

// The worksheet's footer: the seed and the options that make it again.
std::string worksheet_footer(const worksheet_request &request);

// Encodes the worksheet into `out`; false, with `reason`, on the first error.
bool encode_worksheet(sink &out, const worksheet_request &request, std::string &reason);
