// Drives the gallery in a real X window under a private Xvfb, as a person
// would: waits for each page, checks every pixel, turns pages with real key
// presses and close requests, and checks what must not turn a page.
//
//   window_driver [--time-scale F] OUTPUT_DIR COMMAND...
//
// COMMAND is the program, possibly behind a wrapper (valgrind ... tree-gallery).
// Images of a failed page and the program's output are kept in OUTPUT_DIR.
#include "driver.h"
#include "trees/grid.h"

#include <X11/keysym.h>

#include <sys/wait.h>

#include <cstdio>

// Without a display, and with SDL_VIDEODRIVER unset or empty (which names no
// driver), the program fails at once with one line.
static void check_no_display()
{
    const struct {
        const char *name;
        std::vector<std::string> environment;
    } cases[] = {{"no display", {}}, {"no display, SDL_VIDEODRIVER empty", {"SDL_VIDEODRIVER="}}};
    for (const auto &c : cases) {
        const std::string what = c.name;
        start_program(command, "", in_output("no-display.out"), in_output("no-display.err"), c.environment);
        int status;
        if (!wait_for_program_exit(deadline_after(2), status)) {
            kill_program();
            fail(what + ": the program was still running after " + seconds_text(2));
        }
        const std::string out = read_text(in_output("no-display.out"));
        const std::string err = read_text(in_output("no-display.err"));
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 1)
            fail(what + ": the program ended with " + describe_status(status) + ", not exit status 1");
        if (!out.empty())
            fail(what + ": the program wrote to stdout: " + out);
        if (err.empty() || err.back() != '\n' || err.find('\n') != err.size() - 1)
            fail(what + ": the program should write one line on stderr, wrote: \"" + err + "\"");
        printf("%s: exit status 1 after one line on stderr: %s", c.name, err.c_str());
    }
}

static void run_gallery_in_window()
{
    start_in_window();
    if (!window_takes_close_requests(window))
        fail("the window does not take WM_DELETE_WINDOW close requests");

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

static void check_all()
{
    check_no_display();
    run_gallery_in_window();
}

int main(int argc, char **argv)
{
    return run_driver(argc, argv, std::string(argv[0]) + " [--time-scale F] OUTPUT_DIR COMMAND...", check_all);
}
