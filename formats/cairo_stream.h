// cairo's output written into a sink, for every format drawn with cairo: a
// write that fails at any moment, the last bytes written while cairo
// finishes included, fails the file.
#pragma once

#include "files/output.h"

#include <cairo.h>

#include <string>

// cairo's write callback, with a sink as its closure.
cairo_status_t write_to_sink(void *closure, const unsigned char *data, unsigned int length);

// Finishes and destroys `surface`, whose drawing ended with `status`. False,
// with `reason`, when anything failed.
bool finish_surface(cairo_surface_t *surface, cairo_status_t status, const sink &out, std::string &reason);
