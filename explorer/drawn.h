// How the answers give what the page draws beside the gallery's pixels: a
// tree laid out as its shape, and the explanation's ring of labelled dots.
#pragma once

#include "trees/trees.h"

#include <string>

// {"x":[..],"y":[..],"labels":[..],"edges":[[from,to],..]}: the n - 1
// `edges` laid out as their shape is drawn, vertex by vertex from 1.
std::string layout_json(int n, const edge *edges);

// The ring's n dots as JSON objects, comma-joined: each label with its
// dot's centre and its label's, as the explanation's panels place them.
std::string ring_dots_json(int n);
