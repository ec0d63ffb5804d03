// The explorer's address, the single source of the view's state: read,
// made valid (with a notice for what was not there) and written again, for
// the page, a card, a board and practice.
#pragma once

#include <cstdint>
#include <string>

// The views of the page besides the plain one, by their names in the address.
extern const char *const view_names[];
extern const int view_name_count;

// What a user typed or put in an address, quoted in a message: short, so
// that a long paste is not read out whole.
std::string quoted_piece(const std::string &text);

// A whole number that fits 64 bits, digits only: a seed.
bool read_seed(const std::string &text, std::uint64_t &seed);

// The address of a view: "#n=6&page=4&tree=525&step=3"; a tree's own page
// whatever `page` says, no step 1, no plain view.
// A board's address ("#n=6&build=1-3,2-3") when `build` is not null;
// "&steps=hidden" when the card's steps are hidden; "&mark-shape=star" or
// "&mark-leaves=3" for the trees marked among all trees.
std::string address_of(int n, int kind, int value, int page, long long tree, int step, bool encoding,
                       const std::string &view, const char *build = nullptr, bool steps_hidden = false,
                       int mark_kind = 0, int mark_value = -1);

// The address after its '#' (percent-encoded): {"view": {n, kind, value,
// page, tree (-1: none), step, encoding, view, mark_kind, mark_value (the
// trees marked: kind 0 for none)}, "address": the valid one,
// "notice": what was not there and what is shown instead, or ""}.
std::string address_answer(const std::string &address);
