// Files that appear under their name only once complete, for every format the
// export tool writes.
#pragma once

#include <string>

struct new_file {
    int fd = -1;
    std::string path;        // the name it gets once complete
    std::string temporary;   // the name it is written under meanwhile
};

// Opens a new file in the folder of `path`, to be written through `fd`.
// False, with `reason`, when it cannot be made.
bool open_new_file(const std::string &path, new_file &file, std::string &reason);

// Puts the data on disk, then gives the file its name (replacing whatever had
// it) and closes it. On failure the file is discarded and `reason` says why.
bool finish_new_file(new_file &file, std::string &reason);

// Closes the file and removes it: nothing of it ever appears under `path`.
void discard_new_file(new_file &file);
