// Which format a picture is written in: the one rule by which a file's name
// chooses it, for every picture the export tool writes.
#pragma once

#include <string>
#include <vector>

enum class picture_format { png, svg, pdf };

// The formats a picture can be written in, the first its own.
typedef std::vector<picture_format> picture_formats;

// The format a file name asks for by its extension (.png, .svg or .pdf, in
// any case); false for any other name.
bool picture_format_of(const std::string &path, picture_format &format);

// The format a picture that offers `offered` takes under `path`: the one its
// ending names, when offered. A name without an ending is taken only by a
// picture of one format, and only when it is "-" or names what is not a
// plain file (a link such as /dev/stdout, a FIFO, a device): then the
// picture takes its one format. False for every other name: an ending not offered, a plain file's
// name without one, or a name without one for a picture of several formats.
bool picture_format_named(const std::string &path, const picture_formats &offered, picture_format &format);

// ".png, .svg or .pdf": the endings of the offered formats, for messages.
std::string picture_endings(const picture_formats &offered);
