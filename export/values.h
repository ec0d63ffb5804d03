// Reading an option's values into the export's settings: a file's name, a
// picture's name by the format it asks for, a tree to explain, the trees
// chosen by --shape and --leaves, the worksheet's seed. Each returns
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

// --shape and --leaves on the N now known: a name the shapes of N have, a
// leaf count their trees have, and together at least one tree, whose list
// is kept in the options.
int read_choice(export_options &o);

// --seed: a whole number that fits 64 bits, or without it one drawn at
// random, small enough for a teacher to copy from the worksheet's footer.
int read_seed(export_options &o);

// The reader of an option whose one value is a FILE kept in `path`.
template <std::string export_options::*path>
int read_file_into(const option_given &given, export_options &o)
{
    return read_file_name(given.values[0], given.option, o.*path);
}

// The reader of an option whose one value is a number kept in `into`.
template <int export_options::*into>
int read_number_into(const option_given &given, export_options &o)
{
    o.*into = given.number;
    return 0;
}
