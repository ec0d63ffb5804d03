#include "files/destination.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A place: the file's device and inode when it is there, otherwise its
// folder's and the name it would take in it; `name` alone when even the
// folder is not there.
struct place {
    bool found = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string name;
};

place place_of(const std::string &path)
{
    place p;
    struct stat about {};
    if (path == "-" ? fstat(STDOUT_FILENO, &about) == 0 : stat(path.c_str(), &about) == 0) {
        p.found = true;
        p.device = about.st_dev;
        p.inode = about.st_ino;
        return p;
    }
    if (path == "-") {
        p.name = path;
        return p;
    }
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    p.name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (stat(folder.c_str(), &about) == 0) {
        p.found = true;
        p.device = about.st_dev;
        p.inode = about.st_ino;
    } else {
        p.name = path;
    }
    return p;
}

} // namespace

bool same_destination(const std::string &a, const std::string &b)
{
    if (a == b)
        return true;
    const place first = place_of(a), second = place_of(b);
    return first.found == second.found && first.device == second.device && first.inode == second.inode &&
           first.name == second.name;
}
