// The gallery's pages as one PDF handout: drawn, read back and compressed on
// every core, and put into the document in page order.
#pragma once

#include <string>
#include <vector>

// Which pages go into the handout, fixed before the workers start.
struct pdf_job {
    int n;                                  // trees on n vertices
    std::string path;                       // the PDF; "-" for standard output
    int first, last;                        // the pages, 1 up
    std::string title;                      // the document's
    std::vector<std::string> page_titles;   // first's, then each page's after it
    // Only these trees, in this order, 165 to a page from the first cell,
    // when set.
    const std::vector<int> *chosen = nullptr;
};

// Writes the job's pages as one PDF. True when it is written, otherwise
// false with `failure`, the line for stderr; nothing new is left at the path.
bool export_pdf_pages(const pdf_job &job, std::string &failure);
