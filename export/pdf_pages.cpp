#include "export/pdf_pages.h"

#include "export/cores.h"
#include "files/output.h"
#include "files/quote.h"
#include "pictures/handout.h"
#include "raster/raster.h"

#include <algorithm>

// Each worker compresses the page it drew (some 17 KB) into that page's slot
// of a ring; the writer takes the slots in page order and frees each once its
// page is out. A worker whose slot still holds an earlier page waits, so
// memory stays a page a worker and the ring however many pages there are.
// The ring holds 32 pages a worker (8 MB on 15 cores): the writer starts
// taking pages only once cairo has set the titles and qpdf has read them,
// some 0.4 s in, and a writer held up on a busy machine should not stop
// every worker at once.

namespace {

struct slot {
    int page = 0;   // the page it holds or is being made: 0 when free
    bool ready = false;
    pdf_image image;
};

// The ring, under the pool's lock.
struct pdf_ring {
    std::vector<slot> slots;
    int first = 1;
    int written = 0;   // pages the writer has taken, so their slots are its own

    slot &of(int page) { return slots[static_cast<size_t>(page - first) % slots.size()]; }
};

// The writer's side: page k of the document, once a worker has made it.
bool next_image(page_pool &pool, pdf_ring &ring, int k, const pdf_image *&image, std::string &reason)
{
    const int page = pool.job.first + k;
    std::unique_lock<std::mutex> hold(pool.lock);
    if (ring.written > 0) {
        // The page before is out: its slot may take another.
        slot &done = ring.of(pool.job.first + ring.written - 1);
        done.page = 0;
        done.ready = false;
        pool.changed.notify_all();
    }
    pool.changed.wait(hold, [&] { return pool.stopping || (ring.of(page).page == page && ring.of(page).ready); });
    if (pool.stopping) {
        reason = pool.failure.reason;
        return false;
    }
    ring.written = k + 1;
    image = &ring.of(page).image;
    return true;
}

} // namespace

bool export_pdf_pages(const page_job &job, const pdf_options &pdf, std::string &failure_line_out)
{
    const int pages = job.last - job.first + 1;
    const int workers = std::min(usable_cores(), pages);
    pdf_ring ring;
    ring.first = job.first;
    ring.slots.assign(static_cast<size_t>(std::min(pages, 32 * workers)), slot());

    page_work work;
    // A page may start once the page a ring's length before it is out.
    work.may_start = [&](int page) {
        if (ring.of(page).page != 0)
            return false;
        ring.of(page).page = page;
        return true;
    };
    work.finish = [&](page_pool &pool, int page, const picture &image, std::string &) {
        // Compressed into the worker's own buffer, then copied at its size:
        // a slot kept the buffer's whole capacity otherwise.
        thread_local pdf_image made;
        deflate_image(image, made);
        std::lock_guard<std::mutex> hold(pool.lock);
        ring.of(page).image = made;
        ring.of(page).ready = true;
        pool.changed.notify_all();
        return true;
    };
    page_pool pool(job, work);

    handout document;
    document.title = pdf.title;
    document.page_titles = job.page_titles;
    document.key_vertices = job.n;   // the key once, on the first page
    document.picture_width = screen_width;
    document.picture_height = screen_height;

    // Every worker has its own thread: this one writes the document.
    start_page_workers(pool, workers);
    if (pool.threads.empty())
        fail_page(pool, job.first, false, "cannot start a thread to draw the pages");
    const pdf_image_source source = [&](int k, const pdf_image *&image, std::string &why) {
        return next_image(pool, ring, k, image, why);
    };
    const auto encode = [&](sink &out, std::string &why) { return encode_handout(out, document, source, why); };
    std::string reason;
    const bool written_out = write_output(pdf.path, file_content::binary, encode, reason);
    stop_page_workers(pool);
    if (written_out)
        return true;
    // A page that could not be drawn is named for itself, anything else as the PDF.
    page_failure failure = pool.failure;
    if (failure.page == 0 || failure.of_file)
        failure = {job.first, true, reason};
    failure_line_out = failure_line(
        failure, pdf.path == "-" ? "the PDF to standard output" : quoted(pdf.path, quoting::when_needed));
    return false;
}
