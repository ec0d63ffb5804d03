// The gallery's pages as PNG files, a file a page, made by the page workers
// (export/page_pool.h).
#pragma once

#include "export/page_pool.h"

#include <string>

constexpr char png_page_ending[] = ".png";

// What PNG pages take beyond the job.
struct png_page_options {
    std::string folder;   // written into; it must exist
    int scale = 1;        // each pixel a scale x scale block
    int dpi = 0;          // a print size when > 0
};

// "DIR/page-7.png": where a page of the job goes.
std::string png_page_path(const page_job &job, const png_page_options &png, int page);

// Writes the job's pages on every core. True when every page is written,
// otherwise false with `failure`, the line for stderr about the first page
// that failed; pages already complete stay.
bool export_png_pages(const page_job &job, const png_page_options &png, std::string &failure);
