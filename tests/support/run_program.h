// Runs a program as a child process and collects what it did.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct program_result {
    int status = -1;   // exit status, or -1 when it did not exit normally
    std::string out, err;
};

// Runs `program` with `args` in folder `cwd`. A nonzero `file_size_limit`
// caps the size of any file it writes (RLIMIT_FSIZE), so that writes fail
// part way, even for root.
program_result run_program(const std::string &program, const std::vector<std::string> &args,
                           const std::string &cwd, long file_size_limit = 0);

// All of a file that a child wrote to (a tmpfile), read from its start; the
// file is closed.
std::string read_stream(FILE *file);
