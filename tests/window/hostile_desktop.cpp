// The gallery on a desktop that misbehaves: one scenario per run, each with
// its own X server and bounded waits.
//
//   hostile_desktop SCENARIO [--time-scale F] OUTPUT_DIR COMMAND...
//
// SCENARIO is one of: event-flood, key-while-drawing, x-server-killed,
// sigint, sigterm, idle-page, deep-colour, resetting-server.
#include "driver.h"

#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <unistd.h>
#include <vector>

// Ten thousand pointer motions on a waiting page are read and dropped: the
// page stays, and nothing of them stays in memory. A burst can pile up
// thousands of events in Xlib's queue, which keeps its high-water mark, so
// memory is compared across a second flood, paced so the program keeps up.
static void event_flood()
{
    const int motions = 10000;
    // Under AddressSanitizer freed memory waits in quarantine instead of being
    // reused, which would read as growth; the program inherits this.
    const char *asan_options = getenv("ASAN_OPTIONS");
    const std::string no_quarantine = std::string(asan_options ? asan_options : "") +
                                      ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
    setenv("ASAN_OPTIONS", no_quarantine.c_str(), 1);
    start_in_window();
    shake_pointer(window, motions);
    check_still_waiting(1, std::to_string(motions) + " pointer motions");
    const long rss_before = program_rss_kib();
    for (int batch = 0; batch < motions / 100; ++batch) {
        shake_pointer(window, 100);
        pause_for(0.01);
    }
    check_still_waiting(1, std::to_string(2 * motions) + " pointer motions");
    // The key comes after the motions, so page 2 means all of them were read.
    press_key(XK_space);
    wait_for_page(2);
    const long rss_after = program_rss_kib();
    printf("resident memory %ld KiB after a burst of %d motions, %ld KiB after %d more and a page turn\n",
           rss_before, motions, rss_after, motions);
    const long tolerance_kib = 256;
    if (rss_after - rss_before > tolerance_kib)
        fail("resident memory grew by " + std::to_string(rss_after - rss_before) + " KiB over " +
             std::to_string(motions) + " pointer motions (allowed: " + std::to_string(tolerance_kib) + " KiB)");
}

// Two presses at once on page 1: the second is queued while page 2 is still
// being drawn, and must turn page 2 as soon as it is shown.
static void key_while_drawing()
{
    start_in_window();
    press_key(XK_a);
    press_key(XK_b);
    wait_for_page(3);
    check_still_waiting(3, "two quick key presses from page 1");
    printf("two quick presses on page 1 led to page 3\n");
}

static void x_server_killed()
{
    start_in_window();
    const double cpu_before = program_cpu_seconds();
    // The test's own connection would take the test down with the server.
    close_display();
    kill_xvfb();
    const auto killed = test_clock::now();
    int status;
    if (!wait_for_program_exit(deadline_after(2), status))
        fail("the program was still running " + seconds_text(2) + " after its X server was killed (CPU time " +
             std::to_string(program_cpu_seconds() - cpu_before) + " s since)");
    const double cpu_used = program_cpu_seconds() - cpu_before;
    printf("ended %.0f ms after its X server was killed, with %s, using %.3f s of CPU time\n",
           seconds_since(killed) * 1000, describe_status(status).c_str(), cpu_used);
    if (WIFSIGNALED(status))
        fail(std::string("the program was killed by signal ") + strsignal(WTERMSIG(status)) +
             (WCOREDUMP(status) ? " (core dumped)" : "") + " after its X server was killed");
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 0)
        fail("the program ended with " + describe_status(status) + " after its X server was killed, not a failure status");
    // A program that ends at once uses next to nothing; one that spun until
    // it gave up would show most of its time to exit here.
    if (cpu_used > 0.25 * time_scale)
        fail("the program used " + std::to_string(cpu_used) + " s of CPU time between the kill and its end");
}

// Ctrl-C and kill end the program there and then, by that signal.
static void ended_by(int signal_number)
{
    start_in_window();
    kill(program_pid(), signal_number);
    int status;
    if (!wait_for_program_exit(deadline_after(2), status))
        fail(std::string(strsignal(signal_number)) + " on a waiting page left the program running for " +
             seconds_text(2));
    if (!WIFSIGNALED(status) || WTERMSIG(status) != signal_number)
        fail(std::string(strsignal(signal_number)) + " on a waiting page ended the program with " +
             describe_status(status));
    printf("%s: %s\n", strsignal(signal_number), describe_status(status).c_str());
}

// A page left open on a laptop must not keep waking the CPU: while nothing
// happens on the display, the program sleeps. Then a key still turns the page.
static void idle_page()
{
    start_in_window();
    // The pointer and focus just given to the window send it a few events.
    pause_for(0.5);
    const long switches_before = program_context_switches();
    const auto started = test_clock::now();
    pause_for(3);
    const long switches = program_context_switches() - switches_before;
    const double seconds = seconds_since(started);
    printf("%ld context switches in %.1f s on a waiting page (%.1f a second)\n", switches, seconds,
           switches / seconds);
    if (switches > seconds)
        fail(std::to_string(switches) + " context switches in " + std::to_string(seconds) +
             " s on a waiting page: more than one a second");
    press_key(XK_space);
    wait_for_page(2);
}

// A 30-bit screen (10 bits a channel, as 10-bit monitors run) shows the pages
// exactly, like any other.
static void deep_colour()
{
    start_in_window(30);
    press_key(XK_space);
    wait_for_page(2);
    printf("pages 1 and 2 shown exactly on a 30-bit screen\n");
}

// Launches on an X server that resets whenever its last client leaves
// (Xvfb's default, like a login greeter's): each launch shows its window, or
// it ended early. Nothing else is connected while the program starts, so
// every launch meets a server that has just reset. Returns the early ends.
static int launches_on_a_resetting_server(int server, int launches)
{
    const std::string name = "reset-" + std::to_string(server);
    const std::string display_name = start_xvfb(in_output(name + "-xvfb.log"));
    int early_ends = 0;
    for (int launch = 0; launch < launches; ++launch) {
        const std::string err_path = in_output(name + "-program.err");
        start_program(command, display_name, in_output(name + "-program.out"), err_path);
        // The display is opened in the first moments; only then may the test
        // connect, or its connection would keep the server from resetting.
        int status;
        if (wait_for_program_exit(deadline_after(0.3), status)) {
            ++early_ends;
            fprintf(stderr, "server %d, launch %d: %s, stderr: %s", server, launch + 1,
                    describe_status(status).c_str(), read_text(err_path).c_str());
            continue;
        }
        open_display(display_name);
        // Generous: five servers start programs side by side, on a machine
        // that may be running the rest of the suite too.
        const auto deadline = deadline_after(30);
        while (!find_program_window(program_pid())) {
            fail_if_ended("before its window appeared");
            if (test_clock::now() > deadline)
                fail("no window of launch " + std::to_string(launch + 1) + " appeared within " + seconds_text(30));
            pause_for(0.01);
        }
        close_display();
        kill_program();
    }
    stop_xvfb();
    return early_ends;
}

// A hundred launches, on five servers side by side to keep the time short.
static void resetting_server()
{
    const int servers = 5, launches_each = 20;
    std::vector<pid_t> workers;
    fflush(stdout);
    fflush(stderr);
    for (int server = 0; server < servers; ++server) {
        const pid_t pid = fork();
        if (pid < 0)
            fail(std::string("fork: ") + strerror(errno));
        if (pid == 0) {
            int code;
            try {
                code = launches_on_a_resetting_server(server, launches_each);
            } catch (const std::exception &failure) {
                fprintf(stderr, "server %d: %s\n", server, failure.what());
                code = 255;
            }
            kill_program();
            close_display();
            stop_xvfb();
            fflush(stderr);
            _exit(code);
        }
        workers.push_back(pid);
    }
    int early_ends = 0;
    bool broken = false;
    for (const pid_t pid : workers) {
        int status;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) == 255)
            broken = true;
        else
            early_ends += WEXITSTATUS(status);
    }
    if (broken)
        fail("a server's launches could not be run to the end (see above)");
    printf("%d of %d launches on resetting X servers ended early\n", early_ends, servers * launches_each);
    if (early_ends != 0)
        fail(std::to_string(early_ends) + " of " + std::to_string(servers * launches_each) +
             " launches on a resetting X server ended before showing a window");
}

static void sigint()
{
    ended_by(SIGINT);
}

static void sigterm()
{
    ended_by(SIGTERM);
}

int main(int argc, char **argv)
{
    const std::string usage = std::string(argv[0]) +
                              " event-flood|key-while-drawing|x-server-killed|sigint|sigterm|idle-page|deep-colour"
                              " [--time-scale F] OUTPUT_DIR COMMAND...";
    const struct {
        const char *name;
        void (*run)();
    } scenarios[] = {{"event-flood", event_flood},
                     {"key-while-drawing", key_while_drawing},
                     {"x-server-killed", x_server_killed},
                     {"sigint", sigint},
                     {"sigterm", sigterm},
                     {"idle-page", idle_page},
                     {"deep-colour", deep_colour},
                     {"resetting-server", resetting_server}};
    if (argc > 1)
        for (const auto &scenario : scenarios)
            if (strcmp(argv[1], scenario.name) == 0)
                return run_driver(argc - 1, argv + 1, usage, scenario.run);
    fprintf(stderr, "usage: %s\n", usage.c_str());
    return 2;
}
