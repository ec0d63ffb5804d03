// The gallery's pages as PNG files: drawn one after another, encoded and
// written on every core.
#pragma once

#include <string>

// Writes pages first..last as page-N.png into `folder`, each pixel a
// scale x scale block, with a print size when dpi > 0. 0 when every page is
// written, otherwise 1 after reporting the first page that failed on stderr;
// pages already complete stay.
int export_png_pages(const std::string &folder, int first, int last, int scale, int dpi);
