// What the explorer's page asks and the core answers, as JSON text: a page
// of trees (all of n, one shape's or one leaf count's) with its title,
// counts, cells and sentences, a tree's card and steps, a typed sequence or
// edge list found; the address is read and written by address.h, and the
// trees a view may hold are choices.h's. Every count, page number and
// sentence the page shows is decided here; the page only shows it.
#pragma once

#include "explorer/address.h"
#include "explorer/choices.h"

#include <cstdint>
#include <string>
#include <vector>

// The range of n, the page's size and the views the page may show.
std::string facts_answer();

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
