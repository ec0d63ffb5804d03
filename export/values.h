// Reading an option's values into the export's settings: a file's name, a
// picture's name by the format it asks for, a tree to explain. Each returns
// 0, or the exit status after the one line that says what is wrong.
#pragma once

#include "export/outputs.h"
#include "formats/picture_format.h"

#include <string>

// A FILE: not empty.
int read_file_name(const char *value, const std::string &option, std::string &into);

// A picture's FILE: not empty, and named for a format the picture offers
// (formats/picture_format.h), or "-" for its first format when it may go to
// standard output. `writer` is the option named in the refusal, `kind` what
// it writes ("picture").
int read_picture_name(const char *value, const std::string &option, const char *writer,
                      const picture_formats &offered, std::string &into, picture_format &format,
                      const char *kind = "picture", bool to_standard_output = false);

// --explain's or --explain-edges' two values: the tree, read into the steps,
// and the FILE, whose name says what to write: a picture, or "-" for text.
int read_explanation(const std::string &option, const char *tree_text, const char *file, bool encoding,
                     export_options &o);
