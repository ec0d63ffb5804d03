// Files that appear under their name only once complete, for every format the
// export tool writes. Safe to use from several threads at once, several files
// open at a time.
//
// On Linux each file is written unnamed in its folder (O_TMPFILE). Where the
// filesystem refuses that, it is written under a short temporary name beside
// its own, which SIGINT, SIGTERM and SIGHUP remove before the process dies by
// that signal. An unnamed file that replaces an existing one is linked under
// such a name for a moment, then renamed over it. Every temporary is locked
// and marked by its writer; what a SIGKILL leaves, the next run writing into
// that folder removes before its first file there, and nothing else
// (temporaries.h says how a temporary is known).
//
// A name that leads to something other than a regular file (a FIFO, a
// character device such as /dev/null, a descriptor's link such as
// /dev/stdout) is written into directly: replacing it would take it from
// whoever reads it.
#pragma once

#include <cstddef>
#include <string>

struct new_file {
    int fd = -1;
    std::string path;        // the name it gets once complete
    std::string temporary;   // its name in that folder while written; empty while unnamed
    int folder_fd = -1;      // the folder of `path`, for naming an unnamed file
    int slot = -1;           // where the signal handler finds `temporary`
    bool direct = false;     // written straight into what `path` names: no name to give
};

// Binary data is refused on a terminal; text may go there.
enum class file_content { binary, text };

// Opens a new file in the folder of `path`, to be written through `fd`, or
// what `path` names when that is no regular file. False, with `reason`, when
// it cannot be made or opened.
bool open_new_file(const std::string &path, new_file &file, std::string &reason,
                   file_content content = file_content::binary);

// Puts the data on disk, then gives the file its name (replacing whatever had
// it, a symlink included, without following it) and closes it; a direct one
// is only closed. On failure the file is discarded and `reason` says why.
bool finish_new_file(new_file &file, std::string &reason);

// Closes the file and removes it: nothing of it ever appears under `path`.
void discard_new_file(new_file &file);

// Writes all `length` bytes of `data` to `fd`, through short writes and
// interruptions: every format's bytes go out through here. 0 once all are
// written, otherwise the errno of the failed write.
int write_all(int fd, const void *data, size_t length);
