// The gallery's drawing: the colours, one tree's figure, a page of figures
// and its title, and a drawn area read back. Built on trees/ and raster/;
// it draws into raster's `screen` and knows nothing of files or windows.
#pragma once

#include "trees/edge_colours.h"

#include <SDL.h>

// Colours in the screen's format; palette[k] colours the edges of a tree
// with k leaves.
extern Uint32 white, black, palette[edge_colour_count];

// Maps white, black and the palette on the current screen's format. False,
// with SDL's error naming the format, when it is not one the gallery can
// draw on (32 bits a pixel, each channel one run of mask bits).
bool map_colours();

// A channel given by its mask: where it starts and how many bits it has, or
// false when the mask is empty or has gaps.
bool read_channel(Uint32 mask, int &shift, int &bits);
