#include "atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// mkstemp makes the file 0600; give it the mode a plain create would.
static bool set_usual_mode(int fd)
{
    const mode_t mask = umask(0);
    umask(mask);
    return fchmod(fd, 0666 & ~mask) == 0;
}

bool open_new_file(const std::string &path, new_file &file, std::string &reason)
{
    file.path = path;
    file.temporary = path + ".XXXXXX";
    file.fd = mkstemp(&file.temporary[0]);
    if (file.fd < 0) {
        reason = strerror(errno);
        return false;
    }
    if (!set_usual_mode(file.fd)) {
        reason = strerror(errno);
        discard_new_file(file);
        return false;
    }
    return true;
}

bool finish_new_file(new_file &file, std::string &reason)
{
    // Data on disk before the name, so a crash cannot leave a short file under it.
    int failure = fsync(file.fd) == 0 ? 0 : errno;
    if (close(file.fd) != 0 && failure == 0)
        failure = errno;
    file.fd = -1;
    if (failure == 0 && rename(file.temporary.c_str(), file.path.c_str()) != 0)
        failure = errno;
    if (failure != 0) {
        reason = strerror(failure);
        unlink(file.temporary.c_str());
    }
    return failure == 0;
}

void discard_new_file(new_file &file)
{
    if (file.fd >= 0)
        close(file.fd);
    file.fd = -1;
    unlink(file.temporary.c_str());
}
