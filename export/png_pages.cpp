/*
 * Writes each page of a job to its own PNG file, encoding it on the thread that drew it. The
 * calling thread draws pages beside the pool's threads, then joins them and turns any recorded
 * failure into one line.
 */
#include "export/png_pages.h"

#include "export/cores.h"
#include "files/output.h"
#include "files/quote.h"
#include "formats/png.h"

#include <algorithm>

std::string png_page_path(const page_job &job, const png_page_options &png, int page)
{
    return png.folder + "/" + page_file_name_among(job.pages, page, png_page_ending);
}

bool export_png_pages(const page_job &job, const png_page_options &png, std::string &failure)
{
    page_work work;
    // Each page encoded and written by the worker that drew it.
    work.finish = [&](page_pool &, int page, const picture &image, std::string &reason) {
        png_details details;
        details.scale = png.scale;
        // Titles are counted from the job's first page: with first 5, page 7 takes title 2.
        details.title = job.page_titles[page - job.first];
        details.dpi = png.dpi;
        const auto encode = [&](sink &out, std::string &why) { return encode_png(out, image, details, why); };
        return write_output(png_page_path(job, png, page), file_content::binary, encode, reason);
    };
    page_pool pool(job, work);
    // With 8 cores and 3 pages, two threads are started and this one makes the third.
    const int pages = job.last - job.first + 1;
    // This thread is one of the workers.
    start_page_workers(pool, std::min(usable_cores(), pages) - 1);
    work_on_pages(pool);
    stop_page_workers(pool);
    if (pool.failure.page == 0)
        return true;
    failure = failure_line(pool.failure, quoted(png_page_path(job, png, pool.failure.page), quoting::when_needed));
    return false;
}
