// Practice that checks every step: exercises drawn by a seed from the
// n^(n-2) trees (the worksheet's draw), decoding a sequence edge by edge in
// the smallest-leaf order or encoding a tree number by number. What the
// learner tried is kept in the address, so that the page replays it: each
// try checked against the next step, a wrong one explained, the steps right
// at the first try counted.
#pragma once

#include <cstdint>
#include <string>

constexpr int practice_items = 8;   // exercises a seed gives

struct practice_request {
    bool encoding = false;   // "encode": the tree given, its sequence asked
    int n = 7;
    std::uint64_t seed = 0;
    int item = 1;            // 1..practice_items
    std::string tried;       // "1-3,h,2-3" decoding, "3,h,4" encoding; "h" is a hint taken
    bool shown = false;      // the answer shown
};

// One try checked against the next step of the exercise: 0 when it is
// right, else the sentence that names the right one ("the smallest leaf not
// in 3 4 4 is 2, not 5"). `step` is 1..n - 1 decoding, 1..n - 2 encoding.
std::string practice_check(const practice_request &r, std::uint64_t tree, int step, const std::string &attempt);

// "#practice=decode&n=7&seed=42&item=2&tried=1-3,2-3", tries that do not
// read as one left out.
std::string practice_address(const practice_request &r);

// The page's answer: {"mode", "n", "seed", "item", "items", "tree",
// "sequence" (decoding), "layout" (encoding: the tree drawn as its shape,
// with labels), "dots", "made", "written", "step", "steps", "done",
// "said", "hint", "score", "answer" (when shown), "address"}.
std::string practice_answer(const practice_request &r);

// A tree of n drawn uniformly by `seed`, as decimal text.
std::string random_tree(int n, std::uint64_t seed);
