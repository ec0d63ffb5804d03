// The write floor of an export: the files of one, already encoded, written
// again and put on disk the way the export does it (a thread a file, each
// under a temporary name, fsynced, then named).
//   write-floor FROM_DIR TO_DIR
#include "files/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

static bool write_all(int fd, const std::vector<char> &bytes, std::string &reason)
{
    // done moves on only by what write accepted, so a short write continues from where it stopped.
    // An empty file succeeds without a write.
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            reason = written < 0 ? strerror(errno) : "nothing written";
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: write-floor FROM_DIR TO_DIR\n");
        return 2;
    }
    const std::string from = argv[1], to = argv[2];
    DIR *dir = opendir(from.c_str());
    if (!dir) {
        fprintf(stderr, "write-floor: %s: %s\n", from.c_str(), strerror(errno));
        return 1;
    }
    std::vector<std::string> names;
    // Names starting with a dot are passed over, which leaves out the entries "." and "..".
    while (const dirent *entry = readdir(dir))
        if (entry->d_name[0] != '.')
            names.push_back(entry->d_name);
    closedir(dir);
    std::vector<std::vector<char>> contents;
    // All files are read into memory before the first writer starts, so the writers do no reading.
    for (const std::string &name : names) {
        std::ifstream in(from + "/" + name, std::ios::binary);
        contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Ints rather than bools: vector<bool> packs its elements into shared words, and threads
    // setting neighbouring ones would race.
    std::vector<int> failed(names.size(), 0);
    std::vector<std::thread> writers;
    // k is captured by value because the loop goes on changing it; the vectors are captured by
    // reference and outlive the threads, which are joined below.
    for (size_t k = 0; k < names.size(); ++k)
        writers.emplace_back([&, k] {
            new_file file;
            std::string reason;
            if (!open_new_file(to + "/" + names[k], file, reason))
                failed[k] = 1;
            else if (!write_all(file.fd, contents[k], reason)) {
                discard_new_file(file);
                failed[k] = 1;
            } else if (!finish_new_file(file, reason))
                failed[k] = 1;
            if (failed[k])
                fprintf(stderr, "write-floor: %s/%s: %s\n", to.c_str(), names[k].c_str(), reason.c_str());
        });
    // All writers must end before failed is read, and destroying a thread that was not joined
    // would terminate the program.
    for (std::thread &writer : writers)
        writer.join();
    for (const int f : failed)
        if (f)
            return 1;
    return 0;
}
