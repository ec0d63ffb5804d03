// Child processes of the test: the X server and the program. Both die with
// the test (PR_SET_PDEATHSIG), so a killed test leaves nothing running.
#include "driver.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

// Starts, watches and ends two child processes, an X server and the program under test, with one
// of each tracked at a time in file-level variables. Both are forked, set up by the same helper
// and then replaced by exec; errors in the child end in _exit, while errors in the test throw. The
// program's exit is collected once and remembered, so its status and CPU time can still be asked
// for afterwards. Deadlines and pauses made from seconds are stretched by this factor: at 10, a 2
// s deadline falls after 20 s.
double time_scale = 1.0;

// Throws instead of exiting, so a caller can catch the failure and still stop its children.
void fail(const std::string &message)
{
    throw std::runtime_error(message);
}

test_clock::time_point deadline_after(double seconds)
{
    const auto scaled = std::chrono::duration<double>(seconds * time_scale);
    return test_clock::now() + std::chrono::duration_cast<test_clock::duration>(scaled);
}

void pause_for(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds * time_scale));
}

// Real elapsed time, not divided by the time scale.
double seconds_since(test_clock::time_point start)
{
    return std::chrono::duration<double>(test_clock::now() - start).count();
}

// In the child, before exec: die with the test, write into the log files.
static void become_child(pid_t parent, const std::string &out_path, const std::string &err_path)
{
    // The death signal stays set across exec, so it also covers the program that replaces this
    // child.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died between fork and prctl, no signal would ever come; a changed parent pid
    // reveals that case.
    if (getppid() != parent)
        _exit(127);
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // One shared path is opened once, so both streams share a file offset and do not overwrite
    // each other's output.
    const int err = out_path == err_path ? out : open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0)
        _exit(127);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    const int null_in = open("/dev/null", O_RDONLY);
    dup2(null_in, STDIN_FILENO);
}

// Asks with SIGTERM, then forces with SIGKILL after three seconds, which the time scale does not
// stretch. The child is reaped either way, and the pid is reset so that a second call does
// nothing.
static void stop_child(pid_t &pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    const auto deadline = test_clock::now() + std::chrono::seconds(3);
    // Zero means the child is still running; its pid, or an error, ends the loop.
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (test_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid = -1;
}

static pid_t xvfb_pid = -1;

std::string start_xvfb(const std::string &log_path, int depth)
{
    int fds[2];
    if (pipe(fds) != 0)
        fail(std::string("pipe: ") + strerror(errno));
    const pid_t parent = getpid();
    xvfb_pid = fork();
    if (xvfb_pid < 0)
        fail(std::string("fork: ") + strerror(errno));
    if (xvfb_pid == 0) {
        close(fds[0]);
        become_child(parent, log_path, log_path);
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = "1024x768x" + std::to_string(depth);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", static_cast<char *>(nullptr));
        _exit(127);
    }
    // The parent must drop its copy of the write end, or the read below would never see end of
    // file when Xvfb exits early.
    close(fds[1]);

    // Xvfb writes the display number and a newline once it accepts clients.
    std::string number;
    const auto deadline = deadline_after(10);
    while (number.empty() || number.back() != '\n') {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - test_clock::now());
        pollfd ready{fds[0], POLLIN, 0};
        char c;
        // The remaining time is tested first because poll takes a negative timeout as a wait
        // without end.
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            close(fds[0]);
            fail("Xvfb gave no display number within 10 s; see " + log_path);
        }
        if (read(fds[0], &c, 1) != 1) {
            close(fds[0]);
            fail("Xvfb exited before it was ready (is it installed?); see " + log_path);
        }
        number += c;
    }
    close(fds[0]);
    // Drops the newline, so "7\n" becomes the display name ":7".
    number.pop_back();
    return ":" + number;
}

void stop_xvfb()
{
    stop_child(xvfb_pid);
}

void kill_xvfb()
{
    if (xvfb_pid > 0) {
        kill(xvfb_pid, SIGKILL);
        waitpid(xvfb_pid, nullptr, 0);
    }
    // A later stop_xvfb then finds no server to signal.
    xvfb_pid = -1;
}

// The program's pid, and what was learned when it was reaped. The status and usage describe the
// current program only once child_ended is true.
static pid_t child_pid = -1;
static bool child_ended = false;
static int child_status = 0;
static rusage child_usage{};

void start_program(const std::vector<std::string> &command, const std::string &display_name,
                   const std::string &out_path, const std::string &err_path,
                   const std::vector<std::string> &environment)
{
    std::vector<char *> argv;
    // The pointers refer to the caller's strings, which outlive the exec; the cast only satisfies
    // execvp's signature, which does not modify them.
    for (const std::string &word : command)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);

    const pid_t parent = getpid();
    child_ended = false;
    child_pid = fork();
    if (child_pid < 0)
        fail(std::string("fork: ") + strerror(errno));
    if (child_pid == 0) {
        become_child(parent, out_path, err_path);
        // The test decides how the program reaches the screen, not the caller's environment.
        unsetenv("SDL_VIDEODRIVER");
        if (display_name.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", display_name.c_str(), 1);
        for (const std::string &setting : environment) {
            // Splits at the first equals sign, so A=b=c sets A to "b=c". Settings come last and
            // replace inherited values, DISPLAY included.
            const size_t equals = setting.find('=');
            setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
        }
        execvp(argv[0], argv.data());
        // Standard error already points to err_path, so the reason lands there and the test sees
        // exit status 127.
        fprintf(stderr, "cannot run %s: %s\n", argv[0], strerror(errno));
        _exit(127);
    }
}

pid_t program_pid()
{
    return child_pid;
}

bool program_ended(int &status)
{
    // A child can be reaped only once, so the flag prevents a second wait. wait4 is used because
    // it also hands over the CPU time, which /proc no longer offers after the reaping.
    if (!child_ended && child_pid > 0 && wait4(child_pid, &child_status, WNOHANG, &child_usage) == child_pid)
        child_ended = true;
    status = child_status;
    return child_ended;
}

bool wait_for_program_exit(test_clock::time_point deadline, int &status)
{
    // The program is checked before the clock, so one that has already ended counts as ended even
    // when the deadline has passed.
    while (!program_ended(status)) {
        if (test_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

long program_rss_kib()
{
    std::ifstream status("/proc/" + std::to_string(child_pid) + "/status");
    std::string line;
    // The value is in kB, and stol stops at the unit: "VmRSS: 5120 kB" gives 5120. An ended
    // program has no such line, which leads to the failure below.
    while (std::getline(status, line))
        if (line.compare(0, 6, "VmRSS:") == 0)
            return std::stol(line.substr(6));
    fail("no VmRSS in /proc/" + std::to_string(child_pid) + "/status");
}

long program_context_switches()
{
    const std::string tasks = "/proc/" + std::to_string(child_pid) + "/task";
    DIR *folder = opendir(tasks.c_str());
    if (!folder)
        fail("cannot read " + tasks);
    long switches = 0;
    // Each entry is one thread, named by its id; "." and ".." are skipped. Both counters are
    // matched from the start of the line, so the voluntary one is not found inside "nonvoluntary".
    while (const dirent *entry = readdir(folder)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream status(tasks + "/" + entry->d_name + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.compare(0, 24, "voluntary_ctxt_switches:") == 0)
                switches += std::stol(line.substr(24));
            else if (line.compare(0, 27, "nonvoluntary_ctxt_switches:") == 0)
                switches += std::stol(line.substr(27));
    }
    closedir(folder);
    return switches;
}

static double seconds_of(const timeval &time)
{
    // 2 s and 500000 microseconds give 2.5.
    return time.tv_sec + time.tv_usec / 1e6;
}

double program_cpu_seconds()
{
    int status;
    if (program_ended(status))
        return seconds_of(child_usage.ru_utime) + seconds_of(child_usage.ru_stime);
    // Fields 14 and 15 of /proc/PID/stat, counted after the command's closing
    // parenthesis (the command itself may hold spaces).
    std::ifstream file("/proc/" + std::to_string(child_pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The last parenthesis is searched for because the command may contain some itself. Skipping
    // it and the space after it puts the stream at field 3.
    const size_t after_command = text.rfind(')');
    if (after_command == std::string::npos)
        fail("cannot read /proc/" + std::to_string(child_pid) + "/stat");
    std::istringstream fields(text.substr(after_command + 2));
    std::string skipped;
    for (int field = 3; field < 14; ++field)
        fields >> skipped;
    long user_ticks = 0, system_ticks = 0;
    fields >> user_ticks >> system_ticks;
    // Ticks become seconds: 150 user and 50 system ticks at 100 a second give 2.0.
    return static_cast<double>(user_ticks + system_ticks) / sysconf(_SC_CLK_TCK);
}

void kill_program()
{
    int status;
    // Asking program_ended first keeps the status of a program that ended by itself, and avoids
    // signalling a pid that has already been reaped.
    if (child_pid > 0 && !program_ended(status)) {
        kill(child_pid, SIGKILL);
        waitpid(child_pid, nullptr, 0);
        child_ended = true;
    }
}

std::string describe_status(int status)
{
    if (WIFEXITED(status))
        return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("killed by signal ") + strsignal(WTERMSIG(status));
    return "wait status " + std::to_string(status);
}
