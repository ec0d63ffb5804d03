// A drawn area of `screen` as palette indices: the form every image format
// writes it in. Taken on the drawing thread, it can be encoded on any.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

struct colour_rgb {
    Uint8 r, g, b;
};

struct picture {
    int width = 0, height = 0;
    std::vector<Uint8> index;          // width * height indices into colours, row by row
    std::vector<colour_rgb> colours;   // only those used, in a fixed order: white first
};

// The width x height area of `screen` whose top left is (x, y). False, with
// `reason`, where a pixel holds none of the gallery's colours.
bool take_picture(int x, int y, int width, int height, picture &out, std::string &reason);
