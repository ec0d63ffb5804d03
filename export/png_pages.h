// The gallery's pages as PNG files: drawn, encoded and written on every core.
#pragma once

#include <string>
#include <vector>

// "page-7.png" for page 7 of eight, "page-007.png" for page 7 of 102: the
// page number padded with zeros to the width of the page count.
std::string page_file_name_among(int pages, int page);

// Which pages to write and how, fixed before the workers start.
struct page_job {
    int n;                 // trees on n vertices
    std::string folder;    // written into; it must exist
    int first, last;       // the pages, 1 up
    int pages;             // of the gallery or the chosen trees, for the files' names
    std::vector<std::string> page_titles;   // first's, then each page's after it
    int scale;             // each pixel a scale x scale block
    int dpi;               // a print size when > 0
    // Only these trees, in this order, 165 to a page from the first cell,
    // when set.
    const std::vector<int> *chosen = nullptr;
};

// Writes the job's pages on every core. True when every page is written,
// otherwise false with `failure`, the line for stderr about the first page
// that failed; pages already complete stay.
bool export_png_pages(const page_job &job, std::string &failure);
