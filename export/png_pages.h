// The gallery's pages as PNG files: drawn, encoded and written on every core.
#pragma once

#include <string>

// "page-7.png" for page 7 of eight, "page-007.png" for page 7 of 102: the
// page number padded with zeros to the width of the page count.
std::string page_file_name(int n, int page);

// Writes pages first..last of the trees on n vertices into `folder`, each
// pixel a scale x scale block, with a print size when dpi > 0. 0 when every
// page is written, otherwise 1 after reporting the first page that failed on
// stderr; pages already complete stay.
int export_png_pages(int n, const std::string &folder, int first, int last, int scale, int dpi);
