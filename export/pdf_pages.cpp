#include "export/pdf_pages.h"

#include "drawing/page.h"
#include "export/cores.h"
#include "export/progress.h"
#include "files/output.h"
#include "files/quote.h"
#include "pictures/handout.h"
#include "raster/raster.h"
#include "trees/grid.h"

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

// Each worker takes the next page number, draws the page on an off-screen
// surface of its own, reads it back and compresses it, and puts the
// compressed page (some 17 KB) into that page's slot of a ring; the writer
// takes the slots in page order and frees each once its page is out. A
// worker whose slot still holds an earlier page waits, so memory stays a
// page a worker and the ring however many pages there are. The ring holds
// 32 pages a worker (8 MB on 15 cores): the writer starts taking pages only
// once cairo has set the titles and qpdf has read them, some 0.4 s in, and a
// writer held up on a busy machine should not stop every worker at once.

namespace {

struct slot {
    int page = 0;          // the page it holds or is being made: 0 when free
    bool ready = false;
    pdf_image image;
};

// What the workers and the writer share while they run; all but the job
// under `lock`.
struct pdf_run {
    explicit pdf_run(const pdf_job &of) : job(of), next_page(of.first) {}
    const pdf_job &job;
    std::mutex lock;
    std::condition_variable changed;
    std::vector<slot> ring;
    int next_page;             // the next page a worker takes
    int written = 0;           // pages the writer has taken, so their slots are its own
    bool stopping = false;     // after a failure: start no more pages
    std::string failure;       // the first failure's line
    bool draw_failed = false;  // it was the drawing, not the file

    slot &slot_of(int page) { return ring[static_cast<size_t>(page - job.first) % ring.size()]; }
};

void fail(pdf_run &run, const std::string &line, bool drawing)
{
    std::lock_guard<std::mutex> hold(run.lock);
    if (!run.stopping) {
        run.failure = line;
        run.draw_failed = drawing;
    }
    run.stopping = true;
    run.changed.notify_all();
}

void make_pages(pdf_run &run)
{
    // The thread that started the export already has its surface.
    const bool own_surface = screen == nullptr;
    if (own_surface && !open_off_screen()) {
        fail(run, std::string("cannot make an off-screen surface: ") + SDL_GetError(), true);
        return;
    }
    picture image;
    pdf_image made;   // compressed here, then copied into its slot
    for (;;) {
        int page;
        {
            std::unique_lock<std::mutex> hold(run.lock);
            if (run.stopping || run.next_page > run.job.last)
                break;
            page = run.next_page++;
            // Its slot is free once the page a ring's length before is out.
            run.changed.wait(hold, [&] { return run.stopping || run.slot_of(page).page == 0; });
            if (run.stopping)
                break;
            run.slot_of(page).page = page;
        }
        std::string reason;
        const pdf_job &job = run.job;
        if (job.chosen ? !draw_chosen_page(job.n, job.chosen->data(), static_cast<int>(job.chosen->size()), page)
                       : !draw_page(job.n, page)) {
            fail(run, "cannot draw page " + std::to_string(page) + ": " + SDL_GetError(), true);
            break;
        }
        if (!take_picture(0, 0, screen_width, screen_height, image, reason)) {
            fail(run, reason, false);
            break;
        }
        deflate_image(image, made);
        slot &mine = run.slot_of(page);
        mine.image = made;
        std::lock_guard<std::mutex> hold(run.lock);
        mine.ready = true;
        run.changed.notify_all();
    }
    if (own_surface)
        close_off_screen();
}

// The writer's side: page k of the document, once a worker has made it.
bool next_image(pdf_run &run, int k, const pdf_image *&image, std::string &reason)
{
    const int page = run.job.first + k;
    std::unique_lock<std::mutex> hold(run.lock);
    if (run.written > 0) {
        // The page before is out: its slot may take another.
        slot &done = run.slot_of(run.job.first + run.written - 1);
        done.page = 0;
        done.ready = false;
        run.changed.notify_all();
    }
    run.changed.wait(hold, [&] { return run.stopping || (run.slot_of(page).page == page && run.slot_of(page).ready); });
    if (run.stopping) {
        reason = run.failure;
        return false;
    }
    run.written = k + 1;
    show_progress(run.written);
    image = &run.slot_of(page).image;
    return true;
}

} // namespace

bool export_pdf_pages(const pdf_job &job, std::string &failure_line)
{
    pdf_run run(job);
    const int pages = job.last - job.first + 1;
    const int workers = std::min(usable_cores(), pages);
    run.ring.assign(static_cast<size_t>(std::min(pages, 32 * workers)), slot());

    handout document;
    document.title = job.title;
    document.page_titles = job.page_titles;
    document.key_vertices = job.n;   // the key once, on the first page
    document.picture_width = screen_width;
    document.picture_height = screen_height;

    start_progress(pages);
    // Every worker has its own thread: this one writes the document.
    std::vector<std::thread> threads;
    try {
        for (int k = 0; k < workers; ++k)
            threads.emplace_back(make_pages, std::ref(run));
    } catch (const std::system_error &) {
        // Fewer threads than asked for: those there are will do.
    }
    if (threads.empty())
        fail(run, "cannot start a thread to draw the pages", true);
    const pdf_image_source source = [&](int k, const pdf_image *&image, std::string &why) {
        return next_image(run, k, image, why);
    };
    const auto encode = [&](sink &out, std::string &why) { return encode_handout(out, document, source, why); };
    std::string reason;
    const bool written_out = write_output(job.path, file_content::binary, encode, reason);
    {
        std::lock_guard<std::mutex> hold(run.lock);
        run.stopping = true;   // after a failed write, workers waiting for a slot give up
        run.changed.notify_all();
    }
    for (std::thread &thread : threads)
        thread.join();
    end_progress();
    if (written_out)
        return true;
    failure_line = !run.failure.empty() && run.draw_failed
                       ? run.failure
                       : "cannot write " +
                             (job.path == "-" ? "the PDF to standard output" : quoted(job.path, quoting::when_needed)) +
                             ": " + reason;
    return false;
}
