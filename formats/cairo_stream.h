// cairo's output written straight into one of the tool's files, for every
// format drawn with cairo: a write that fails at any moment, the last bytes
// written while cairo finishes included, fails the file.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

struct cairo_sink {
    int fd;
    int error;   // errno of the first failed write, 0 while all is well
};

// cairo's write callback, with a cairo_sink as its closure.
cairo_status_t write_to_sink(void *closure, const unsigned char *data, unsigned int length);

// Finishes and destroys `surface`, whose drawing ended with `status`. False,
// with `reason`, when anything failed.
bool finish_surface(cairo_surface_t *surface, cairo_status_t status, const cairo_sink &out, std::string &reason);

// `write` into the file at `path`, which appears only if it returns true.
bool write_new_file(const std::string &path, const std::function<bool(cairo_sink &, std::string &)> &write,
                    std::string &reason);
