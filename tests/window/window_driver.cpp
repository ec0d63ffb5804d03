// Drives the gallery in a real X window under a private Xvfb, as a person
// would: waits for each page, checks every pixel, turns pages with real key
// presses and close requests, and checks what must not turn a page.
//
//   window_driver [--time-scale F] OUTPUT_DIR COMMAND...
//
// COMMAND is the program, possibly behind a wrapper (valgrind ... tree-gallery).
// Images of a failed page and the program's output are kept in OUTPUT_DIR.
#include "driver.h"
#include "gallery/gallery.h"

#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

static std::string output_dir;
static std::vector<std::string> command;
static rgb_image expected[page_total + 1];
static Window window = 0;

static std::string in_output(const std::string &name)
{
    return output_dir + "/" + name;
}

static std::string read_text(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

static std::string seconds_text(double seconds)
{
    char text[32];
    snprintf(text, sizeof text, "%g s", seconds * time_scale);
    return text;
}

static std::string caption_of(int page)
{
    return "Labelled trees on six vertices - page " + std::to_string(page) + " of " + std::to_string(page_total);
}

static void check_no_display()
{
    start_program(command, "", in_output("no-display.out"), in_output("no-display.err"));
    int status;
    if (!wait_for_program_exit(deadline_after(2), status)) {
        kill_program();
        fail("without a display the program was still running after " + seconds_text(2));
    }
    const std::string out = read_text(in_output("no-display.out"));
    const std::string err = read_text(in_output("no-display.err"));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 1)
        fail("without a display the program ended with " + describe_status(status) + ", not exit status 1");
    if (!out.empty())
        fail("without a display the program wrote to stdout: " + out);
    if (err.empty() || err.back() != '\n' || err.find('\n') != err.size() - 1)
        fail("without a display the program should write one line on stderr, wrote: \"" + err + "\"");
    printf("no display: exit status 1 after one line on stderr: %s", err.c_str());
}

static void fail_if_ended(const std::string &while_doing)
{
    int status;
    if (program_ended(status))
        fail("the program ended (" + describe_status(status) + ") " + while_doing + "; stderr: " +
             read_text(in_output("program.err")));
}

// Says how the window differs from the page and keeps both pictures for a look.
static std::string describe_mismatch(int page, const rgb_image &seen)
{
    const std::string seen_path = in_output("page-" + std::to_string(page) + "-window.ppm");
    const std::string expected_path = in_output("page-" + std::to_string(page) + "-expected.ppm");
    write_ppm(seen, seen_path);
    write_ppm(expected[page], expected_path);
    std::string difference;
    if (seen.width != expected[page].width || seen.height != expected[page].height)
        difference = "the window image is " + std::to_string(seen.width) + "x" + std::to_string(seen.height);
    else
        difference = std::to_string(count_differences(seen, expected[page])) + " pixels differ from page " +
                     std::to_string(page);
    return "caption \"" + window_caption(window) + "\", " + difference + "; window image " + seen_path +
           ", expected image " + expected_path;
}

// Shown means: the caption names the page and every pixel is as expected.
static bool page_is_shown(int page)
{
    return window_caption(window) == caption_of(page) &&
           count_differences(capture_window(window), expected[page]) == 0;
}

static void wait_for_page(int page)
{
    const auto deadline = deadline_after(5);
    while (!page_is_shown(page)) {
        fail_if_ended("while page " + std::to_string(page) + " was awaited");
        if (test_clock::now() > deadline)
            fail("page " + std::to_string(page) + " was not shown within " + seconds_text(5) + ": " +
                 describe_mismatch(page, capture_window(window)));
        pause_for(0.01);
    }
}

// After a pause: the same page, still waiting, still drawn right.
static void check_still_waiting(int page, const std::string &after)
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

static void run_gallery_in_window()
{
    const std::string display_name = start_xvfb(in_output("xvfb.log"));
    open_display(display_name);
    printf("Xvfb on display %s\n", display_name.c_str());

    const auto started = test_clock::now();
    start_program(command, display_name, in_output("program.out"), in_output("program.err"));
    wait_for_window();
    wait_for_page(1);
    printf("first page shown %.0f ms after the program started\n", seconds_since(started) * 1000);

    if (!window_takes_close_requests(window))
        fail("the window does not take WM_DELETE_WINDOW close requests");
    enter_window(window);

    // Page 1 is turned by a key that stays down; its release, mouse motion
    // and a click then arrive on page 2 and must not turn it.
    key_down(XK_space);
    wait_for_page(2);
    key_up(XK_space);
    move_pointer(window, 100, 100);
    move_pointer(window, 700, 500);
    click(1);
    check_still_waiting(2, "a key release, mouse motion and a click");

    const int close_page = 4;
    for (int page = 2; page < page_total; ++page) {
        if (page == close_page)
            send_close_request(window);
        else
            press_key(page % 2 ? XK_Return : XK_a);
        wait_for_page(page + 1);
    }
    fail_if_ended("after the close request on page " + std::to_string(close_page));

    send_close_request(window);
    int status;
    if (!wait_for_program_exit(deadline_after(5), status))
        fail("a close request on the last page did not end the program within " + seconds_text(5));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail("the program ended with " + describe_status(status) + ", not exit status 0");
    const std::string out = read_text(in_output("program.out"));
    const std::string err = read_text(in_output("program.err"));
    if (!out.empty() || !err.empty())
        fail("the program printed something; stdout: \"" + out + "\" stderr: \"" + err + "\"");
    printf("all %d pages shown and checked; exit status 0, no output\n", page_total);
}

static void stop_everything()
{
    kill_program();
    close_display();
    stop_xvfb();
}

static void read_arguments(int argc, char **argv)
{
    int i = 1;
    if (i + 1 < argc && std::string(argv[i]) == "--time-scale") {
        time_scale = atof(argv[i + 1]);
        i += 2;
    }
    if (argc - i < 2 || time_scale <= 0) {
        fprintf(stderr, "usage: %s [--time-scale F] OUTPUT_DIR COMMAND...\n", argv[0]);
        exit(2);
    }
    output_dir = argv[i++];
    command.assign(argv + i, argv + argc);
}

int main(int argc, char **argv)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);
    read_arguments(argc, argv);
    // Xlib exits the process when the X server goes away; the children must still go.
    atexit(stop_everything);
    try {
        std::filesystem::create_directories(output_dir);
        for (const auto &entry : std::filesystem::directory_iterator(output_dir))
            if (entry.path().extension() == ".ppm")
                std::filesystem::remove(entry.path());
        for (int page = 1; page <= page_total; ++page)
            expected[page] = render_page(page);
        check_no_display();
        run_gallery_in_window();
    } catch (const std::exception &failure) {
        fprintf(stderr, "FAILED: %s\n", failure.what());
        stop_everything();
        return 1;
    }
    stop_everything();
    printf("PASSED\n");
    return 0;
}
