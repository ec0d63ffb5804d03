// The end-to-end window test: a private X server, the gallery as a child
// process, its window as a person sees it, and the pages it ought to show.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// Ends the run: every check throws this with what it saw.
[[noreturn]] void fail(const std::string &message);

// Deadlines: every wait in the test is bounded. The scale stretches them all
// for slow runs (a program under valgrind).
using test_clock = std::chrono::steady_clock;
extern double time_scale;
test_clock::time_point deadline_after(double seconds);
void pause_for(double seconds);
double seconds_since(test_clock::time_point start);

// Xvfb with a screen of `depth` bits (24, or 30 as 10-bit monitors run) on a
// display number it picks itself (-displayfd). Returns the display name,
// ":N". Its output goes to log_path.
std::string start_xvfb(const std::string &log_path, int depth = 24);
void stop_xvfb();
// The X server dies without a word (SIGKILL), as when it crashes.
void kill_xvfb();

// The program under test as a child process; an empty display name starts it
// without DISPLAY. stdout and stderr go to the two files. `environment` holds
// NAME=VALUE settings made for it on top of the test's own.
void start_program(const std::vector<std::string> &command, const std::string &display_name,
                   const std::string &out_path, const std::string &err_path,
                   const std::vector<std::string> &environment = {});
pid_t program_pid();
// True once the program has exited; its wait status is then in `status`.
bool program_ended(int &status);
bool wait_for_program_exit(test_clock::time_point deadline, int &status);
void kill_program();
// What /proc says of the running program: resident memory in KiB, and CPU time
// (user and system); once it has ended, the CPU time of its whole life.
long program_rss_kib();
double program_cpu_seconds();
// Context switches of all its threads so far, voluntary and not: each time
// it slept and woke, or was made to give way.
long program_context_switches();
std::string describe_status(int status);

// The X side: the connection, finding the window, reading and driving it.
extern Display *display;
void open_display(const std::string &name);
void close_display();
// The program's viewable top-level window (by _NET_WM_PID or its class), or 0.
Window find_program_window(pid_t pid);
std::string window_caption(Window window);
bool window_takes_close_requests(Window window);
// What a window manager does for a newly mapped window: pointer in, focus on it.
void enter_window(Window window);
void move_pointer(Window window, int x, int y);
// `moves` pointer motions inside the window, back and forth; returns once the
// server has taken them all.
void shake_pointer(Window window, int moves);
void key_down(unsigned long keysym);
void key_up(unsigned long keysym);
void press_key(unsigned long keysym);
void click(unsigned button);
// WM_PROTOCOLS / WM_DELETE_WINDOW, as a window manager sends for the close button.
void send_close_request(Window window);

// Pictures as 8-bit RGB triples, row by row.
struct rgb_image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};
// Empty when the window cannot be read (gone, unmapped).
rgb_image capture_window(Window window);
// The page drawn off-screen by the gallery's own code.
rgb_image render_page(int page);
// Pixels that differ; images of different sizes differ everywhere.
long count_differences(const rgb_image &a, const rgb_image &b);
void write_ppm(const rgb_image &image, const std::string &path);

// One run of the program in a window (session.cpp). run_driver reads
//   [--time-scale F] OUTPUT_DIR COMMAND...
// from argv, runs the scenario, and returns the exit status for main.
extern std::vector<std::string> command;
extern Window window;
int run_driver(int argc, char **argv, const std::string &usage, void (*scenario)());
std::string in_output(const std::string &name);
std::string read_text(const std::string &path);
// A duration as the test waits it, time scale applied: "5 s".
std::string seconds_text(double seconds);
// Starts Xvfb (a screen of `depth` bits) and the program, waits for page 1
// and gives its window the pointer and the focus.
void start_in_window(int depth = 24);
void fail_if_ended(const std::string &while_doing);
// Waits (bounded) until the page is shown in full; fails with a picture if not.
void wait_for_page(int page);
// After a pause: the same page, still waiting, still drawn right.
void check_still_waiting(int page, const std::string &after);
