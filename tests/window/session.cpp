// One run of the program in a window, shared by the drivers: the arguments,
// the output folder, waiting for the window and its pages, and the checks
// every scenario makes on the way.
#include "driver.h"
#include "trees/grid.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

static std::string output_dir;
std::vector<std::string> command;
Window window = 0;

std::string in_output(const std::string &name)
{
    return output_dir + "/" + name;
}

std::string read_text(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string seconds_text(double seconds)
{
    char text[32];
    snprintf(text, sizeof text, "%g s", seconds * time_scale);
    return text;
}

static std::string caption_of(int page)
{
    return "Labelled trees on six vertices - page " + std::to_string(page) + " of " + std::to_string(page_total);
}

// Rendered on first use: most scenarios look at two or three pages.
static const rgb_image &expected_page(int page)
{
    static rgb_image expected[page_total + 1];
    if (expected[page].rgb.empty())
        expected[page] = render_page(page);
    return expected[page];
}

void fail_if_ended(const std::string &while_doing)
{
    int status;
    if (program_ended(status))
        fail("the program ended (" + describe_status(status) + ") " + while_doing + "; stderr: " +
             read_text(in_output("program.err")));
}

// Says how the window differs from the page and keeps both pictures for a look.
static std::string describe_mismatch(int page, const rgb_image &seen)
{
    const rgb_image &expected = expected_page(page);
    const std::string seen_path = in_output("page-" + std::to_string(page) + "-window.ppm");
    const std::string expected_path = in_output("page-" + std::to_string(page) + "-expected.ppm");
    write_ppm(seen, seen_path);
    write_ppm(expected, expected_path);
    std::string difference;
    if (seen.width != expected.width || seen.height != expected.height)
        difference = "the window image is " + std::to_string(seen.width) + "x" + std::to_string(seen.height);
    else
        difference = std::to_string(count_differences(seen, expected)) + " pixels differ from page " +
                     std::to_string(page);
    return "caption \"" + window_caption(window) + "\", " + difference + "; window image " + seen_path +
           ", expected image " + expected_path;
}

// Shown means: the caption names the page and every pixel is as expected.
static bool page_is_shown(int page)
{
    return window_caption(window) == caption_of(page) &&
           count_differences(capture_window(window), expected_page(page)) == 0;
}

void wait_for_page(int page)
{
    const auto deadline = deadline_after(5);
    while (!page_is_shown(page)) {
        fail_if_ended("while page " + std::to_string(page) + " was awaited");
        // sdl12-compat can replace the first window it maps while it sets the
        // video mode; a window that is gone is looked for again.
        if (capture_window(window).rgb.empty())
            if (const Window again = find_program_window(program_pid()))
                window = again;
        if (test_clock::now() > deadline)
            fail("page " + std::to_string(page) + " was not shown within " + seconds_text(5) + ": " +
                 describe_mismatch(page, capture_window(window)));
        pause_for(0.01);
    }
}

void check_still_waiting(int page, const std::string &after)
{
    pause_for(0.5);
    fail_if_ended("after " + after + " on page " + std::to_string(page));
    if (!page_is_shown(page))
        fail(after + " on page " + std::to_string(page) + " did not leave the page waiting: " +
             describe_mismatch(page, capture_window(window)));
}

static void wait_for_window()
{
    const auto deadline = deadline_after(10);
    while (!(window = find_program_window(program_pid()))) {
        fail_if_ended("before its window appeared");
        if (test_clock::now() > deadline)
            fail("no window of the program appeared within " + seconds_text(10));
        pause_for(0.01);
    }
}

void start_in_window(int depth)
{
    const std::string display_name = start_xvfb(in_output("xvfb.log"), depth);
    open_display(display_name);
    printf("Xvfb on display %s\n", display_name.c_str());

    const auto started = test_clock::now();
    start_program(command, display_name, in_output("program.out"), in_output("program.err"));
    wait_for_window();
    wait_for_page(1);
    printf("first page shown %.0f ms after the program started\n", seconds_since(started) * 1000);
    enter_window(window);
}

static void stop_everything()
{
    kill_program();
    close_display();
    stop_xvfb();
}

int run_driver(int argc, char **argv, const std::string &usage, void (*scenario)())
{
    setvbuf(stdout, nullptr, _IOLBF, 0);
    int i = 1;
    if (i + 1 < argc && std::string(argv[i]) == "--time-scale") {
        time_scale = atof(argv[i + 1]);
        i += 2;
    }
    if (argc - i < 2 || time_scale <= 0) {
        fprintf(stderr, "usage: %s\n", usage.c_str());
        return 2;
    }
    output_dir = argv[i++];
    command.assign(argv + i, argv + argc);

    // Xlib exits the process when the X server goes away; the children must still go.
    atexit(stop_everything);
    try {
        std::filesystem::create_directories(output_dir);
        for (const auto &entry : std::filesystem::directory_iterator(output_dir))
            if (entry.path().extension() == ".ppm")
                std::filesystem::remove(entry.path());
        scenario();
    } catch (const std::exception &failure) {
        fprintf(stderr, "FAILED: %s\n", failure.what());
        stop_everything();
        return 1;
    }
    stop_everything();
    printf("PASSED\n");
    return 0;
}
