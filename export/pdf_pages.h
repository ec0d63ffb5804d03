// The gallery's pages as one PDF handout: drawn, read back and compressed by
// the page workers (export/page_pool.h), and put into the document in page
// order.
#pragma once

#include "export/page_pool.h"

#include <string>

// What the handout takes beyond the job.
struct pdf_options {
    std::string path;    // the PDF; "-" for standard output
    std::string title;   // the document's
};

// Writes the job's pages as one PDF. True when it is written, otherwise
// false with `failure`, the line for stderr; nothing new is left at the path.
bool export_pdf_pages(const page_job &job, const pdf_options &pdf, std::string &failure);
