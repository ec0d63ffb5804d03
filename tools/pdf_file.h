// Writing pictures as a PDF handout, one picture to an A4 landscape page,
// kept apart from the drawing.
#pragma once

#include "picture.h"

#include <string>
#include <vector>

struct pdf_page {
    picture image;
    std::string title;   // printed above the picture
};

// Writes `pages` as one PDF whose document title is `title`. Each picture is
// embedded losslessly at its own size, marked not to be smoothed, and fitted
// inside the page's margin below its title. `path` "-" means standard output;
// any other file appears under `path` only once complete. On failure nothing
// new is left behind and `reason` says why.
bool write_pdf(const std::string &path, const std::string &title, const std::vector<pdf_page> &pages,
               std::string &reason);
