// What the explorer's page asks and the core answers, as JSON text: the
// address read and made valid, a page of trees (all of n, one shape's or one
// leaf count's) with its title, counts, cells and sentences, a tree's card
// and steps, a typed sequence or edge list found. Every count, page number
// and sentence the page shows is decided here; the page only shows it.
#pragma once

#include "shapes/choice.h"
#include "trees/steps.h"

#include <cstdint>
#include <string>
#include <vector>

// The kinds of choice a page shows: every tree of n, one shape, one leaf count.
enum choice_kind { all_trees = 0, one_shape = 1, one_leaf_count = 2 };

bool known_n(int n);
// One tree may have up to max_tree_vertices, and an index beyond 2^53, which
// the page keeps as decimal text.
bool known_tree(int n, std::uint64_t tree);

// A whole number that fits 64 bits, digits only: a seed.
bool read_seed(const std::string &text, std::uint64_t &seed);

// Decimal text naming a tree of n: digits only, below n^(n-2).
bool read_tree_index(int n, const std::string &text, std::uint64_t &tree);

// A tree's index in an answer: a number on the gallery's vertices, a string
// beyond, where JavaScript's numbers are no longer exact.
std::string tree_json(int n, std::uint64_t tree);

// The steps as the export tool makes them: decoding from the sequence,
// encoding from the tree's edges.
pruefer_steps steps_of(int n, std::uint64_t tree, bool encoding);

// The trees of kind `kind` with `value` (a shape's number, a leaf count;
// ignored for all trees) on n vertices; false where n or the choice has no tree.
bool choice_of(int n, int kind, int value, tree_choice &choice);

// The chosen trees in index order; kept for the last choice asked for, so
// that page turns through one choice find them ready.
const std::vector<int> &chosen_list(int n, const tree_choice &choice);

// How many trees the choice holds, and the tree at `place` (0..) among them.
int choice_size(int n, const tree_choice &choice);
int tree_at_place(int n, const tree_choice &choice, int place);
int pages_of(int n, const tree_choice &choice);

// The range of n, the page's size and the views the page may show.
std::string facts_answer();

// The address of a view: "#n=6&page=4&tree=525&step=3"; a tree's own page
// whatever `page` says, no step 1, no plain view.
// A board's address ("#n=6&build=1-3,2-3") when `build` is not null;
// "&steps=hidden" when the card's steps are hidden.
std::string address_of(int n, int kind, int value, int page, long long tree, int step, bool encoding,
                       const std::string &view, const char *build = nullptr, bool steps_hidden = false);

// The address after its '#' (percent-encoded): {"view": {n, kind, value,
// page, tree (-1: none), step, encoding, view}, "address": the valid one,
// "notice": what was not there and what is shown instead, or ""}.
std::string address_answer(const std::string &address);

// A page of the choice, with the trees of the marking choice (mark_kind 0:
// none) told apart: {"title", "page", "pages", "trees", "first", "last",
// "label", "said", "marked", "file", "cells": [{"tree", "x", "y",
// "marked"}]}, or "" for no such page.
std::string page_answer(int n, int kind, int value, int page, int mark_kind, int mark_value);

// "Labelled paths on six vertices - page 1 of 3", as the export titles it; "" for no such page.
std::string title_of_page(int n, int kind, int value, int page);

// The tree whose cell on that page holds page pixel (x, y), or -1.
int tree_at(int n, int kind, int value, int page, int x, int y);

// The leaf counts of n, its colour key: {"leaves": [{"leaves", "colour",
// "rgb", "trees", "label", "name"}]}.
std::string leaves_answer(int n);

// The shapes of n with their drawings: {"shapes": [{"name", "trees",
// "formula", "label", "mark", "layout"}]}.
std::string shapes_answer(int n);

// A tree's card: {"title", "record": {field: value}, "fields", "steps",
// "file", "rgb"}, or "" for no such tree.
std::string card_answer(int n, std::uint64_t tree, bool encoding);

// One step of the explanation as its panel shows it, with its sentence.
std::string step_answer(int n, std::uint64_t tree, bool encoding, int step);

// A typed Pruefer sequence or edge list, as the project writes them
// (brackets, commas, en dashes): {"n", "index", "encoding", "page", "said"},
// or {"error"}. `shown_n` is the n on screen, to say when Find moves.
std::string find_answer(const std::string &typed, int shown_n);

// The file names of the downloads.
std::string catalogue_file_name(int n);
