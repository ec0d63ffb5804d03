/*
 * Forks a child whose output and error go to two temporary files, waits for it to end and then
 * reads both back. With files instead of pipes, the child cannot stall on a full pipe while the
 * parent waits. Failures in the parent throw; those in the child before the program starts show up
 * as exit status 126 or 127.
 */
#include "run_program.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

std::string read_stream(FILE *file)
{
    std::string text;
    // The child shares this file's offset, which its writes have left at the end.
    rewind(file);
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    fclose(file);
    return text;
}

program_result run_program(const std::string &program, const std::vector<std::string> &args,
                           const std::string &cwd, long file_size_limit)
{
    FILE *out = tmpfile();
    FILE *err = tmpfile();
    if (!out || !err)
        throw std::runtime_error("tmpfile failed");
    std::vector<char *> argv;
    // The pointers borrow from `program` and `args`, which outlive the execv call; the list must
    // end in a null pointer.
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (file_size_limit > 0) {
            // Ignored, the oversized write fails with EFBIG instead of killing the child.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(file_size_limit), static_cast<rlim_t>(file_size_limit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(126);
        }
        if (chdir(cwd.c_str()) != 0 || dup2(fileno(out), 1) < 0 || dup2(fileno(err), 2) < 0)
            _exit(126);
        // The folder has already changed, so a relative program path is looked up from `cwd`.
        execv(program.c_str(), argv.data());
        // _exit skips the exit handlers and stdio buffers copied from the parent, which exit would
        // run and flush a second time.
        _exit(127);
    }
    int wait_status = 0;
    if (waitpid(pid, &wait_status, 0) != pid)
        throw std::runtime_error("waitpid failed");
    program_result result;
    if (WIFEXITED(wait_status))
        result.status = WEXITSTATUS(wait_status);
    result.out = read_stream(out);
    result.err = read_stream(err);
    return result;
}
