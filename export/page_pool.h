// The page workers: one a core, each drawing whole pages on an off-screen
// surface of its own and handing each page's picture to the format that
// writes it (export/png_pages for PNG files, export/pdf_pages for the
// handout). A page's bytes do not depend on which worker made it.
#pragma once

#include "drawing/picture.h"
#include "export/progress.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Which pages, fixed before the workers start.
struct page_job {
    int n;                 // trees on n vertices
    int first, last;       // the pages, 1 up
    int pages;             // of the gallery or the chosen trees
    std::vector<std::string> page_titles;   // first's, then each page's after it
    // Only these trees, in this order, 165 to a page from the first cell,
    // when set.
    const std::vector<int> *chosen = nullptr;
    progress_line *progress = nullptr;   // told of each page done; none when null
};

struct page_pool;

// What a format does with each page, on the worker that drew it.
struct page_work {
    // Before the page is drawn, with the pool's lock held: false to wait
    // (the pool's `changed` wakes it to ask again). Null: never wait.
    std::function<bool(int page)> may_start;
    // The page's picture, to write or keep; false with the reason when that
    // fails, and then its file names the failure.
    std::function<bool(page_pool &pool, int page, const picture &image, std::string &reason)> finish;
};

// The first failure, by page: its reason, and whether it is about the
// format's file (named by the format) or stands alone ("cannot draw page 3").
struct page_failure {
    int page = 0;   // 0: none
    bool of_file = false;
    std::string reason;
};

// What the workers share while they run.
struct page_pool {
    page_pool(const page_job &of, const page_work &how) : job(of), work(how), next_page(of.first) {}
    const page_job &job;
    const page_work &work;
    std::mutex lock;                  // for `failure`, and for the format's own shared state
    std::condition_variable changed;  // a failure, or the format's state changed
    int next_page;                    // under `lock`
    std::atomic<bool> stopping{false};   // start no more pages
    std::atomic<int> done{0};         // pages finished
    page_failure failure;             // under `lock`
    std::vector<std::thread> threads;
};

// Starts the job's progress line and up to `count` worker threads on the
// pool's pages: as many as can be started, which may be none.
void start_page_workers(page_pool &pool, int count);

// The calling thread works on the pages too, until none is left.
void work_on_pages(page_pool &pool);

// Stops the workers after the pages they are on, waits for them, and clears
// the progress line.
void stop_page_workers(page_pool &pool);

// Keeps `reason` as the failure if it is the first by page, and stops the pool.
void fail_page(page_pool &pool, int page, bool of_file, const std::string &reason);

// The line for stderr about a failure: its own reason, or "cannot write
// FILE: reason" with `file` as the format shows it.
std::string failure_line(const page_failure &failure, const std::string &file);

// "page-7.png" for page 7 of eight, "page-007.png" for page 7 of 102: the
// page number padded with zeros to the width of the page count.
std::string page_file_name_among(int pages, int page, const char *ending);
