// The command line as a table of rows, one an option: reading argv against
// the rows (getopt_long underneath, values after '=' or as the next words,
// numbers held to their ranges), --help and --ranges, and the one-line
// refusals with their "Try" line. What each row means is the tool's
// (export/main.cpp); nothing here knows its options.
#pragma once

#include <string>
#include <vector>

// The tool's own settings, which the rows' readers fill in.
struct export_options;

// A value that is a whole number in low..high: read and checked before the
// row's reader sees it, "NAME must be LOW..HIGH, not" when it is not.
struct number_value {
    const char *name = nullptr;   // in the message; null: the value is not a number
    int low = 0, high = 0;
};

// Trees on low..high vertices: what an output can be asked for on.
struct vertex_range {
    int low = 0, high = 0;   // 0..0: the gallery's, min_vertices..max_vertices
};

// What a row's output is, for the lists made from the rows.
enum output_traits : unsigned {
    plain_setting = 0,
    to_stdout = 1u << 0,          // its FILE may be -, standard output
    instead_of_pages = 1u << 1,   // asked for alone, it is written in place of the pages
    asks_for_pages = 1u << 2,     // given, the pages are written too
    of_chosen_trees = 1u << 3,    // --shape and --leaves choose the trees it writes
};

// The output an option asks for, and what it is.
struct output_of {
    int kind = -1;                     // the tool's own number for it; -1: none
    unsigned traits = plain_setting;   // output_traits
    const char *listed_as = nullptr;   // in the lists of outputs, when not "--name"
    vertex_range vertices;             // the trees it can be asked for on
};

// A row's output: writes(handout_output, to_stdout | instead_of_pages).
constexpr output_of writes(int kind, unsigned traits, const char *listed_as = nullptr, vertex_range vertices = {})
{
    return {kind, traits, listed_as, vertices};
}

// One use of an option on the command line.
struct option_given {
    std::string option;                 // as typed, for messages: "--scale" of "--scale=4", "-s" of "-s4"
    std::vector<const char *> values;   // one for each of the row's value words
    int number = 0;                     // the first value, when the row's is a number
};

// Reads a use of its option into the tool's settings: 0, or the exit status
// after the line that says why.
typedef int (*option_reader)(const option_given &given, export_options &o);

// One option. getopt's tables, the synopsis and the option lines of --help,
// the messages for missing values, --ranges, the list of outputs that stand
// in place of the pages and the rule for standard output are all made from
// these, in the table's order. A new option is one row, for example a flag:
//   {"quiet", 'q', "", "say nothing on the way", {},
//    [](const option_given &, export_options &o) { o.quiet = true; return 0; }},
struct option_row {
    const char *name;       // the long name, without "--"
    char letter;            // the short option, 0 for none
    const char *values;     // the words it takes ("SIZE FILE"), "" for none; each after the first is the next word
    std::string help;       // its --help text, lines joined by '\n'; "{range}" is the number's range
    number_value number;    // its first value, when that is a number
    option_reader read;     // null: nothing more to read
    output_of output;       // {} for an option that asks for no output
};

struct option_table {
    const option_row *rows;
    int count;
};

constexpr char tool_name[] = "tree-gallery-export";

// One line naming the fault and the argument, quoted, then where to read
// more, as GNU tools answer; returns 2, the status for a bad command line.
int bad_argument(const std::string &what, const std::string &argument);

// A whole decimal number in low..high, or -1.
int read_number(const char *text, int low, int high);

// "2..8": a range, for messages and --help.
std::string range_text(int low, int high);

// Reads every option in argv through its row's reader, each use in turn, so
// that a repeated option's last use is what stays. `given[r]` is the last
// use of row r, and its option empty when row r was not given. 0, or the
// exit status after one line on stderr.
int read_command_line(int argc, char **argv, const option_table &table, export_options &o,
                      std::vector<option_given> &given);

// A file an option given names: the last of its values, when that is a FILE.
struct named_file {
    int row;
    std::string path;
};
std::vector<named_file> files_named(const option_table &table, const std::vector<option_given> &given);

// Standard output takes one document: 0, or 2 after the line naming the
// rows that may write there ("the explanation" for both of its options).
int check_one_to_stdout(const option_table &table, const std::vector<option_given> &given);

// "--pdf, --catalogue or --graph6": the rows with every one of `traits`, in
// the table's order, joined by ", " and the last by `last_join`.
std::string rows_with(const option_table &table, unsigned traits, const char *last_join);

// --help: the synopsis, then `opening`, each row's lines, then `closing`,
// folded to 80 columns.
std::string usage_text(const option_table &table, const std::string &opening, const std::string &closing);

// --ranges' lines for the rows whose value is a number: "--scale 1..8".
std::string number_ranges(const option_table &table);

// `text` folded at spaces into lines of at most `width` columns.
std::string folded(const std::string &text, size_t width);
