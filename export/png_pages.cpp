#include "export/png_pages.h"

#include "drawing/page.h"
#include "export/cores.h"
#include "export/progress.h"
#include "files/quote.h"
#include "formats/png.h"
#include "raster/raster.h"
#include "trees/grid.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

// Every worker draws, encodes and writes whole pages, taking the next page
// number in turn, on an off-screen surface of its own; a page's bytes do not
// depend on which worker made it.

// What the workers share while they run.
struct page_run {
    explicit page_run(const page_job &of) : job(of), next_page(of.first) {}
    const page_job &job;
    std::atomic<int> next_page;
    std::atomic<bool> stopping{false};   // after a failure: start no more pages
    std::atomic<int> done{0};            // pages written, for the progress line
    std::mutex failures_lock;
    std::vector<std::string> failures;   // by page - first: the error line, or empty
};

static void fail(page_run &run, int page, const std::string &line)
{
    std::lock_guard<std::mutex> hold(run.failures_lock);
    run.failures[page - run.job.first] = line;
    run.stopping = true;
}

std::string page_file_name_among(int pages, int page)
{
    const int width = static_cast<int>(std::to_string(pages).size());
    char name[32];
    snprintf(name, sizeof name, "page-%0*d.png", width, page);
    return name;
}

static int chosen_count(const page_job &job)
{
    return static_cast<int>(job.chosen->size());
}

static std::string page_path(const page_job &job, int page)
{
    return job.folder + "/" + page_file_name_among(job.pages, page);
}

// `image` is the worker's own, reused from page to page.
static void make_page(page_run &run, int page, picture &image)
{
    const page_job &job = run.job;
    std::string reason;
    if (job.chosen ? !draw_chosen_page(job.n, job.chosen->data(), chosen_count(job), page) : !draw_page(job.n, page)) {
        fail(run, page, "cannot draw page " + std::to_string(page) + ": " + SDL_GetError());
        return;
    }
    if (!take_picture(0, 0, screen_width, screen_height, image, reason)) {
        fail(run, page, "cannot write " + quoted(page_path(job, page), quoting::when_needed) + ": " + reason);
        return;
    }
    png_details details;
    details.scale = job.scale;
    details.title = job.page_titles[page - job.first];
    details.dpi = job.dpi;
    const auto encode = [&](sink &out, std::string &why) { return encode_png(out, image, details, why); };
    if (!write_output(page_path(job, page), file_content::binary, encode, reason))
        fail(run, page, "cannot write " + quoted(page_path(job, page), quoting::when_needed) + ": " + reason);
}

static void make_pages(page_run &run)
{
    const int last_page = run.job.last;
    // The thread that started the export already has its surface.
    const bool own_surface = screen == nullptr;
    if (own_surface && !open_off_screen()) {
        const int page = std::min(run.next_page.load(), last_page);
        fail(run, page, std::string("cannot make an off-screen surface: ") + SDL_GetError());
        return;
    }
    picture image;
    for (int page; !run.stopping && (page = run.next_page++) <= last_page;) {
        make_page(run, page, image);
        show_progress(++run.done);
    }
    if (own_surface)
        close_off_screen();
}

bool export_png_pages(const page_job &job, std::string &failure)
{
    page_run run(job);
    const int pages = job.last - job.first + 1;
    run.failures.assign(pages, std::string());
    start_progress(pages);
    std::vector<std::thread> workers;
    try {
        for (int k = 1; k < std::min(usable_cores(), pages); ++k)
            workers.emplace_back(make_pages, std::ref(run));
    } catch (const std::system_error &) {
        // Fewer threads than asked for: those there are will do.
    }
    make_pages(run);
    for (std::thread &worker : workers)
        worker.join();
    end_progress();
    for (const std::string &line : run.failures)
        if (!line.empty()) {
            failure = line;
            return false;
        }
    return true;
}
