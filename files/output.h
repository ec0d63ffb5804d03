// The one way out for every file the export tool writes: an encoder puts its
// bytes into a sink and never learns where they go; write_output chooses.
#pragma once

#include "files/atomic_file.h"

#include <cstddef>
#include <functional>
#include <string>

struct sink {
    int fd = -1;
    int error = 0;   // errno of the first failed write, 0 while all is well
};

// All `length` bytes into `out`, unless an earlier write failed; false once
// any has.
bool put_bytes(sink &out, const void *data, size_t length);
bool put_text(sink &out, const std::string &text);

// Writes the content into the sink; false, with `reason`, when it fails.
typedef std::function<bool(sink &out, std::string &reason)> content_writer;

// Runs `write` into what `path` names: "-" is standard output (refused when
// it is a terminal and the content binary); a descriptor, device or FIFO is
// written straight into; any other name is a new file that appears only once
// complete (files/atomic_file.h). False, with `reason`, when the place cannot
// be opened, `write` fails or a write into the sink failed; then nothing new
// is left under the name.
bool write_output(const std::string &path, file_content content, const content_writer &write, std::string &reason);
