// tree-gallery-export: draws the gallery's pages off-screen and writes them
// as PNG files or one PDF, for slides, handouts and print, and the trees'
// catalogue. Needs no display.
#include "catalogue/catalogue.h"
#include "catalogue/explanation.h"
#include "catalogue/graph6.h"
#include "counts/report.h"
#include "drawing/colours.h"
#include "drawing/page.h"
#include "export/pdf_pages.h"
#include "export/cores.h"
#include "export/png_pages.h"
#include "export/progress.h"
#include "files/close_stdout.h"
#include "files/output.h"
#include "files/quote.h"
#include "pictures/explanation.h"
#include "pictures/icon.h"
#include "pictures/key.h"
#include "pictures/shapes.h"
#include "raster/raster.h"
#include "shapes/choice.h"
#include "shapes/shapes.h"
#include "trees/input.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <getopt.h>
#include <string>
#include <vector>

// What the tool can write: an option asks for one by its name here, and
// outputs[] below writes those asked for, in its own order.
enum output_kind : int {
    explanation_output,
    key_output,
    catalogue_output,
    counts_output,
    graph6_output,
    shapes_output,
    icon_output,
    handout_output,
    pages_output,   // last, and asked for too when nothing else is
    output_count,
    no_output = output_count
};

// What the command line asks for, read once before anything is written;
// the outputs and the page job are made from it alone.
struct export_options {
    bool help = false, version = false;
    bool ranges = false;             // --ranges: print the number options' ranges
    bool quiet = false;              // no progress line, even on a terminal
    bool asked[output_count] = {};   // by output_kind
    std::string out_dir = ".";
    int vertices = window_vertices;
    bool vertices_given = false;   // so that an explained tree can be held to it
    int only_page = 0;   // 0: every page
    std::vector<const char *> page_texts;   // each --page as typed, checked once N is known
    int scale = 1;
    int dpi = 0;                 // 0: no print size in the files
    std::string pdf_path, catalogue_path, shapes_path;
    picture_format shapes_format = picture_format::png;
    int icon_size = 0;
    std::string icon_path;
    std::string key_path;
    picture_format key_format = picture_format::png;
    std::string explain_path;    // "-": the explanation's text
    picture_format explain_format = picture_format::png;
    pruefer_steps explain_steps;
    bool explain_encoding = false;   // from --explain-edges
    std::string counts_path, graph6_path;   // empty: not asked for
    // --shape and --leaves as typed, read once N is known, and the trees
    // they choose for the pages, the PDF, the catalogue and graph6.
    const char *shape_text = nullptr, *leaves_text = nullptr;
    tree_choice choice;
    std::vector<int> chosen;   // in index order; empty when nothing is chosen
};

static bool choosing(const export_options &o)
{
    return !any_tree(o.choice);
}

// The pages the gallery, or the chosen trees, fill.
static int pages_of(const export_options &o)
{
    return choosing(o) ? chosen_page_count(static_cast<int>(o.chosen.size())) : page_count(o.vertices);
}

static std::string title_of(const export_options &o, int page)
{
    if (!choosing(o))
        return page != 0 ? page_title(o.vertices, page) : gallery_title(o.vertices);
    return chosen_title(o.vertices, choice_words(o.vertices, o.choice), page, pages_of(o));
}

// One line naming the fault, then where to read more, as GNU tools answer;
// the argument quoted, so that what it holds cannot break the line.
static int bad_argument(const char *what, const char *argument)
{
    fprintf(stderr,
            "tree-gallery-export: %s %s\n"
            "Try 'tree-gallery-export --help' for more information.\n",
            what, quoted(argument).c_str());
    return 2;
}

static int bad_argument(const std::string &what, const std::string &argument)
{
    return bad_argument(what.c_str(), argument.c_str());
}

// A whole decimal number in low..high, or -1.
static int read_number(const char *text, int low, int high)
{
    errno = 0;
    char *end = nullptr;
    const long value = strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high)
        return -1;
    return static_cast<int>(value);
}

// "2..8": a range, for a number option's message and its --help line.
static std::string range_text(int low, int high)
{
    return std::to_string(low) + ".." + std::to_string(high);
}

// A FILE value: not empty.
static int read_file_name(const char *value, const std::string &option, std::string &into)
{
    if (*value == '\0')
        return bad_argument("empty file name after", option);
    into = value;
    return 0;
}

// A picture's FILE: not empty, and named for a format the picture offers
// (formats/picture_format.h); `writer` is the option named in the refusal.
static int read_picture_name(const char *value, const std::string &option, const char *writer,
                             const picture_formats &offered, std::string &into, picture_format &format)
{
    if (const int status = read_file_name(value, option, into))
        return status;
    if (!picture_format_named(into, offered, format))
        return bad_argument(std::string(writer) + " writes a " + picture_endings(offered) + " picture, not", value);
    return 0;
}

// --explain's or --explain-edges' two values: the tree, read into the steps,
// and the FILE, whose name says what to write. 0, or the exit status.
static int read_explanation(const std::string &option, const char *tree_text, const char *file, bool encoding,
                            export_options &o)
{
    if (!o.explain_path.empty())
        return bad_argument("one tree is explained at a time, so not a second", option);
    input_fault fault;
    int n = 0;
    if (encoding) {
        edge edges[max_tree_vertices - 1];
        if (!read_edges(tree_text, n, edges, fault, max_tree_vertices))
            return bad_argument(fault.what, fault.piece);
        o.explain_steps = encode_steps(n, edges);
    } else {
        int seq[max_tree_vertices - 1];
        if (!read_sequence(tree_text, n, seq, fault, max_tree_vertices))
            return bad_argument(fault.what, fault.piece);
        o.explain_steps = decode_steps(n, seq);
    }
    if (const int status = read_file_name(file, option, o.explain_path))
        return status;
    if (o.explain_path != "-" && !picture_format_named(o.explain_path, explanation_formats, o.explain_format))
        return bad_argument(option + " writes a " + picture_endings(explanation_formats) +
                                " picture, or text to -, not",
                            file);
    o.explain_encoding = encoding;
    return 0;
}

// A value that is a whole number in a range, read straight into its field;
// "NAME must be LOW..HIGH, not" when it is out of it.
struct number_value {
    const char *name;   // in the message; null: the value is not a number
    int low, high;
    int export_options::*into;
};

// Reads an option's values, after any number among them was read, into the
// options. `option` is as typed, for messages; 0, or the exit status.
typedef int (*option_reader)(const char *const values[], const std::string &option, export_options &o);

// One option of the command line. getopt's tables, the synopsis (options
// with values) and the option lines of --help, the messages for missing
// values and the reading of the command line are all made from these rows,
// in this order; a new option is one row here, for example a flag:
//   {"quiet", 'q', "", "say nothing on the way", {},
//    [](const char *const[], const std::string &, export_options &o) { o.quiet = true; return 0; }, no_output},
struct option_row {
    const char *name;     // the long name, without "--"
    char letter;          // the short option, 0 for none
    const char *values;   // the words it takes ("SIZE FILE"), "" for none; each after the first is the next word
    std::string help;     // its --help text, lines joined by '\n'; "{range}" is the number's range
    number_value number;  // its first value, when that is a number: read and checked before `read`
    option_reader read;   // null: nothing more to read
    output_kind asks_for; // no_output when it only changes what others write
};

// The reader of an option whose one value is a FILE kept in `path`.
template <std::string export_options::*path>
static int read_file_into(const char *const values[], const std::string &option, export_options &o)
{
    return read_file_name(values[0], option, o.*path);
}

static const option_row option_rows[] = {
    {"out", 'o', "DIR", "folder to write into; it must exist", {},
     [](const char *const values[], const std::string &option, export_options &o) {
         if (*values[0] == '\0')
             return bad_argument("empty folder name after", option);
         o.out_dir = values[0];
         return 0;
     },
     pages_output},
    {"page", 'p', "N",
     "only page N (1.." + std::to_string(page_count(window_vertices)) + " on six vertices), as PNG and in the PDF",
     {},
     [](const char *const values[], const std::string &, export_options &o) {
         o.page_texts.push_back(values[0]);
         return 0;
     },
     no_output},
    {"scale", 's', "K", "enlarge each pixel to K x K ({range})", {"scale", 1, 8, &export_options::scale}, nullptr,
     pages_output},
    {"dpi", 0, "D", "record a print size of D pixels per inch ({range})", {"dpi", 1, 100000, &export_options::dpi},
     nullptr, pages_output},
    {"vertices", 0, "N",
     "trees on N vertices ({range}, default " + std::to_string(window_vertices) +
         ") for the pages,\n"
         "the PDF, the catalogue, the shapes and the key; pages are\n"
         "named page-P.png with P padded to the width of the page\n"
         "count; an explained tree has the vertices of its own\n"
         "sequence or edges, and must agree with N when it is given",
     {"vertices", min_vertices, max_vertices, &export_options::vertices},
     [](const char *const[], const std::string &, export_options &o) {
         o.vertices_given = true;
         return 0;
     },
     no_output},
    {"pdf", 0, "FILE",
     "a PDF handout, a page of A4 landscape each; - for\n"
     "standard output; its pages keep their exact pixels",
     {},
     read_file_into<&export_options::pdf_path>,
     handout_output},
    {"catalogue", 0, "FILE", "a CSV table of all the trees; - for standard output", {},
     read_file_into<&export_options::catalogue_path>,
     catalogue_output},
    {"shapes", 0, "FILE",
     "each shape drawn as itself, named and counted, beside its\n"
     "first tree; a .png, .svg or .pdf picture; - for a PNG on\n"
     "standard output",
     {},
     [](const char *const values[], const std::string &option, export_options &o) {
         // "-" names no format; the picture's own, PNG, goes there.
         if (std::string(values[0]) == "-") {
             o.shapes_path = values[0];
             o.shapes_format = shapes_formats.front();
             return 0;
         }
         return read_picture_name(values[0], option, "--shapes", shapes_formats, o.shapes_path, o.shapes_format);
     },
     shapes_output},
    {"icon", 0, "SIZE FILE", "the program's SIZE x SIZE icon ({range}) as a PNG;\n- for standard output",
     {"icon size", icon_min_size, icon_max_size, &export_options::icon_size},
     [](const char *const values[], const std::string &option, export_options &o) {
         picture_format png;
         return read_picture_name(values[1], option, "--icon", icon_formats, o.icon_path, png);
     },
     icon_output},
    {"key", 0, "FILE",
     "which dot is which label: a figure's ring enlarged,\n"
     "as a .png, .svg or .pdf picture",
     {},
     [](const char *const values[], const std::string &option, export_options &o) {
         return read_picture_name(values[0], option, "--key", key_formats, o.key_path, o.key_format);
     },
     key_output},
    {"explain", 0, "SEQUENCE FILE",
     "decode a Pruefer sequence (\"3,3,4,4\"; \"\" for two\n"
     "vertices) step by step: a picture if FILE ends in .png,\n"
     ".svg or .pdf, the steps as text on standard output for -",
     {},
     [](const char *const values[], const std::string &option, export_options &o) {
         return read_explanation(option, values[0], values[1], false, o);
     },
     explanation_output},
    {"explain-edges", 0, "EDGES FILE",
     "encode a tree given by its edges (\"1-3 2-3 3-4 5-4 4-6\")\n"
     "into its sequence step by step, written the same way",
     {},
     [](const char *const values[], const std::string &option, export_options &o) {
         return read_explanation(option, values[0], values[1], true, o);
     },
     explanation_output},
    {"ranges", 0, "", "print each number option's range and exit; --page's\nis that of the --vertices given", {},
     [](const char *const[], const std::string &, export_options &o) {
         o.ranges = true;
         return 0;
     },
     no_output},
    {"shape", 0, "NAME",
     "only the trees of that shape (\"path\", \"spider 3-1-1\") in\n"
     "the pages, the PDF, the catalogue and graph6",
     {},
     // Read once N is known, with --leaves.
     [](const char *const values[], const std::string &, export_options &o) {
         o.shape_text = values[0];
         return 0;
     },
     no_output},
    {"leaves", 0, "K",
     "only the trees with K leaves (" + range_text(fewest_leaves(window_vertices), most_leaves(window_vertices)) +
         " on six vertices)",
     {},
     [](const char *const values[], const std::string &, export_options &o) {
         o.leaves_text = values[0];
         return 0;
     },
     no_output},
    {"counts", 0, "FILE", "the trees counted beside the formulas that count them;\n- for standard output", {},
     read_file_into<&export_options::counts_path>,
     counts_output},
    {"graph6", 0, "FILE", "a graph6 line for each tree, for graph tools; - for\nstandard output", {},
     read_file_into<&export_options::graph6_path>,
     graph6_output},
    {"quiet", 'q', "",
     "no progress line: an export of more than a second shows\n\"pages K of N\" on standard error while it runs when\nthat is a terminal",
     {},
     [](const char *const[], const std::string &, export_options &o) {
         o.quiet = true;
         return 0;
     },
     no_output},
    {"help", 'h', "", "show this text", {},
     [](const char *const[], const std::string &, export_options &o) {
         o.help = true;
         return 0;
     },
     no_output},
    {"version", 'V', "", "show the version", {},
     [](const char *const[], const std::string &, export_options &o) {
         o.version = true;
         return 0;
     },
     no_output},
};

const int option_count = sizeof option_rows / sizeof option_rows[0];

// The words of a row's values: "SIZE FILE" is two.
static std::vector<std::string> value_names(const option_row &row)
{
    std::vector<std::string> names;
    std::string word;
    for (const char *c = row.values;; ++c) {
        if (*c == ' ' || *c == '\0') {
            if (!word.empty())
                names.push_back(word);
            word.clear();
            if (*c == '\0')
                return names;
        } else {
            word += *c;
        }
    }
}

// What getopt_long returns for a row: its letter, or a code past every char.
static int option_code(int index)
{
    return option_rows[index].letter != 0 ? option_rows[index].letter : 256 + index;
}

// The row getopt_long's answer names; null for '?' and ':'.
static const option_row *option_row_of(int code)
{
    for (int index = 0; index < option_count; ++index)
        if (option_code(index) == code)
            return &option_rows[index];
    return nullptr;
}

// A row's --help lines: the option and its values, then its text from the
// 24th column, on the option's own line when the option leaves room.
static std::string help_lines(const option_row &row)
{
    std::string head = row.letter != 0 ? std::string("  -") + row.letter + ", " : std::string("      ");
    head += std::string("--") + row.name;
    if (*row.values != '\0')
        head += std::string(" ") + row.values;
    std::string help = row.help;
    const size_t range = help.find("{range}");
    if (range != std::string::npos)
        help.replace(range, 7, range_text(row.number.low, row.number.high));
    const size_t column = 23;
    std::string text = head.size() < column ? head + std::string(column - head.size(), ' ') : head + "\n" + std::string(column, ' ');
    for (const char c : help)
        text += c == '\n' ? "\n" + std::string(column, ' ') : std::string(1, c);
    return text + "\n";
}

// The synopsis: every option that takes a value, in brackets, as many to a
// line as fit in 80 columns.
static std::string synopsis()
{
    const std::string start = "usage: tree-gallery-export";
    std::string text = start, line = start;
    for (const option_row &row : option_rows) {
        if (*row.values == '\0')
            continue;
        const std::string item = std::string("[") + (row.letter != 0 ? std::string("-") + row.letter : std::string("--") + row.name) +
                                 " " + row.values + "]";
        if (line.size() + 1 + item.size() > 80) {
            text += "\n";
            line = std::string(start.size(), ' ');
            text += line;
        }
        text += " " + item;
        line += " " + item;
    }
    return text + "\n";
}

static std::string usage_text()
{
    std::string text = synopsis() + "Writes the gallery's pages as page-1.png ... page-8.png into DIR (default: .).\n";
    for (const option_row &row : option_rows)
        text += help_lines(row);
    return text + "Values follow their option as the next word or after '=' (--scale=4).\n"
                  "With --pdf, --catalogue, --shapes, --icon, --key, --explain or --explain-edges,\n"
                  "PNG pages are written only if --out, --scale or --dpi is given too.\n";
}

// getopt_long's tables, made from the rows: the long options, ending in a
// row of zeros, and the short ones. '+': no reordering, so that a second
// value stays where it was typed; ':': missing values come back as ':' for
// our own message.
static std::vector<option> long_options()
{
    std::vector<option> table;
    for (int index = 0; index < option_count; ++index)
        table.push_back({option_rows[index].name, *option_rows[index].values != '\0' ? required_argument : no_argument,
                         nullptr, option_code(index)});
    table.push_back({nullptr, 0, nullptr, 0});
    return table;
}

static std::string short_options()
{
    std::string letters = "+:";
    for (const option_row &row : option_rows)
        if (row.letter != 0)
            letters += std::string(1, row.letter) + (*row.values != '\0' ? ":" : "");
    return letters;
}

// The option as the user typed it, for messages: "--scale" of "--scale=4" or
// of an abbreviation, "-s" of "-s4".
static std::string typed_option(const char *word, int short_option)
{
    const std::string typed = word;
    if (typed.rfind("--", 0) == 0)
        return typed.substr(0, typed.find('='));
    return std::string("-") + static_cast<char>(short_option);
}

// An unknown long option, or the start of more than one.
static const char *unknown_kind(const std::string &typed)
{
    int matches = 0;
    for (const option_row &row : option_rows)
        matches += typed.size() > 2 && std::string(row.name).rfind(typed.substr(2), 0) == 0;
    return matches > 1 ? "ambiguous option" : "unknown option";
}

// "missing value after", or for an option of more words "missing size and
// file after".
static std::string missing_values(const option_row &row)
{
    const std::vector<std::string> names = value_names(row);
    if (names.size() < 2)
        return "missing value after";
    std::string text = "missing";
    for (size_t k = 0; k < names.size(); ++k) {
        text += k == 0 ? " " : " and ";
        for (const char c : names[k])
            text += static_cast<char>(tolower(static_cast<unsigned char>(c)));
    }
    return text + " after";
}

// --shape and --leaves on the N now known: a name the shapes of N have, a
// leaf count their trees have, and together at least one tree. 0, or the
// exit status after one line saying what there is.
static int read_choice(export_options &o)
{
    const int n = o.vertices;
    const std::string on = " on " + std::to_string(n) + " vertices";
    if (o.shape_text) {
        o.choice.shape = shape_named(n, o.shape_text);
        if (o.choice.shape < 0)
            return bad_argument(("shape must be one of " + shape_names(n) + on + ", not").c_str(), o.shape_text);
    }
    if (o.leaves_text) {
        o.choice.leaves = read_number(o.leaves_text, fewest_leaves(n), most_leaves(n));
        if (o.choice.leaves < 0) {
            const std::string what = "leaves must be " + std::to_string(fewest_leaves(n)) + ".." +
                                     std::to_string(most_leaves(n)) + on + ", not";
            return bad_argument(what.c_str(), o.leaves_text);
        }
    }
    if (!choosing(o))
        return 0;
    o.chosen = chosen_trees(n, o.choice);
    if (o.chosen.empty()) {
        const std::string what = std::string("no ") + shape_name(n, o.choice.shape) + on + " has " + o.leaves_text +
                                 " leaves, so nothing is chosen by";
        return bad_argument(what.c_str(),
                            (std::string("--shape ") + o.shape_text + " --leaves " + o.leaves_text).c_str());
    }
    return 0;
}

// What the options say together, once all are read: 0, or the exit status.
static int check_together(export_options &o)
{
    if (const int status = read_choice(o))
        return status;
    // The pages there are depend on --vertices and the choice, wherever they
    // were given; the last --page is the one written.
    for (const char *text : o.page_texts) {
        o.only_page = read_number(text, 1, pages_of(o));
        if (o.only_page < 0)
            return bad_argument("page must be 1.." + std::to_string(pages_of(o)) + " on " +
                                    std::to_string(o.vertices) + " vertices" +
                                    (choosing(o) ? " for these " + choice_words(o.vertices, o.choice) : "") + ", not",
                                text);
    }
    if (o.vertices_given && o.asked[explanation_output] && o.explain_steps.n != o.vertices)
        return bad_argument("the tree to explain has " + std::to_string(o.explain_steps.n) + " vertices, not the N of",
                            "--vertices " + std::to_string(o.vertices));
    // Two documents in one stream could not be told apart.
    if ((o.pdf_path == "-") + (o.catalogue_path == "-") + (o.shapes_path == "-") + (o.icon_path == "-") +
            (o.counts_path == "-") + (o.graph6_path == "-") + (o.explain_path == "-") >
        1)
        return bad_argument(
            "only one of --pdf, --catalogue, --shapes, --icon, --counts, --graph6 and the explanation can write to",
            "-");
    return 0;
}

// 0 to go on, otherwise the exit status.
static int read_arguments(int argc, char **argv, export_options &o)
{
    const std::vector<option> longs = long_options();
    const std::string shorts = short_options();
    opterr = 0;
    for (;;) {
        const int before = optind;
        const int c = getopt_long(argc, argv, shorts.c_str(), longs.data(), nullptr);
        if (c == -1)
            break;
        // The word the option came from: the one before optind, or before the
        // value that getopt also took as the next word.
        int word = optind - 1;
        if (optarg && word > before && argv[word] == optarg)
            --word;
        const std::string option = typed_option(argv[word], c == '?' || c == ':' ? optopt : c);
        if (c == '?') {
            // A known long option that got a value: "--help=yes".
            if (optopt != 0 && option.rfind("--", 0) == 0)
                return bad_argument("no value is taken by", option);
            return bad_argument(unknown_kind(option), option);
        }
        if (c == ':')
            return bad_argument(missing_values(*option_row_of(optopt)), option);
        const option_row &row = *option_row_of(c);
        std::vector<const char *> values;
        if (optarg)
            values.push_back(optarg);
        if (row.number.name) {
            const int read = read_number(values[0], row.number.low, row.number.high);
            if (read < 0)
                return bad_argument(std::string(row.number.name) + " must be " +
                                        range_text(row.number.low, row.number.high) + ", not",
                                    values[0]);
            o.*row.number.into = read;
        }
        // The values after the first are the next words, whatever they look like.
        const std::vector<std::string> names = value_names(row);
        while (values.size() < names.size()) {
            if (optind >= argc) {
                std::string typed = option;
                for (const char *value : values)
                    typed += std::string(" ") + value;
                std::string name = names[values.size()];
                for (char &letter : name)
                    letter = static_cast<char>(tolower(static_cast<unsigned char>(letter)));
                return bad_argument("missing the " + name + " after", typed);
            }
            values.push_back(argv[optind++]);
        }
        if (row.read)
            if (const int status = row.read(values.data(), option, o))
                return status;
        if (row.asks_for != no_output)
            o.asked[row.asks_for] = true;
    }
    if (optind < argc)
        return bad_argument("unexpected argument", argv[optind]);
    return check_together(o);
}

// How a failed output is named: its file as the user gave it (quoted only
// when it holds what a terminal would not show), or for "-" how standard
// output is named for it.
static std::string shown_as(const std::string &path, const char *standard_output)
{
    return path == "-" ? standard_output : quoted(path, quoting::when_needed);
}

// One output into `path` through the one way out; false, with the line for
// stderr naming it as `shown`, when it fails.
static bool write_file(const std::string &path, const std::string &shown, file_content content,
                       const content_writer &encode, std::string &failure)
{
    std::string reason;
    if (write_output(path, content, encode, reason))
        return true;
    failure = "cannot write " + shown + ": " + reason;
    return false;
}

static bool write_text_file(const std::string &path, const std::string &text, std::string &failure)
{
    return write_file(
        path, shown_as(path, "standard output"), file_content::text,
        [&](sink &out, std::string &) { return put_text(out, text); }, failure);
}

// A picture to a file named on the command line ("-" is never one).
static bool write_picture_file(const std::string &path, const content_writer &encode, std::string &failure)
{
    return write_file(path, quoted(path, quoting::when_needed), file_content::binary, encode, failure);
}

// Every page (or the one asked for) into one PDF, made on every core.
static bool write_handout(const export_options &o, std::string &failure)
{
    pdf_job job;
    job.n = o.vertices;
    job.path = o.pdf_path;
    job.first = o.only_page != 0 ? o.only_page : 1;
    job.last = o.only_page != 0 ? o.only_page : pages_of(o);
    job.title = title_of(o, o.only_page);
    for (int page = job.first; page <= job.last; ++page)
        job.page_titles.push_back(title_of(o, page));
    if (choosing(o))
        job.chosen = &o.chosen;
    return export_pdf_pages(job, failure);
}

static bool write_pages(const export_options &o, std::string &failure)
{
    page_job job;
    job.n = o.vertices;
    job.folder = o.out_dir;
    job.first = o.only_page != 0 ? o.only_page : 1;
    job.last = o.only_page != 0 ? o.only_page : pages_of(o);
    job.pages = pages_of(o);
    for (int page = job.first; page <= job.last; ++page)
        job.page_titles.push_back(title_of(o, page));
    job.scale = o.scale;
    job.dpi = o.dpi;
    if (choosing(o))
        job.chosen = &o.chosen;
    return export_png_pages(job, failure);
}

// The report, and should any pair of its numbers differ, the first such
// line named after it is written.
static bool write_counts(const export_options &o, std::string &failure)
{
    start_progress(tree_count(o.vertices), "trees");
    const counts_report report =
        counts_report_of(o.vertices, usable_cores(), [](long done) { show_progress(static_cast<int>(done)); });
    end_progress();
    if (!write_text_file(o.counts_path, report.text, failure))
        return false;
    if (report.differing.empty())
        return true;
    failure = "the count and its formula differ: " + report.differing.front();
    return false;
}

static bool write_explanation(const export_options &o, std::string &failure)
{
    if (o.explain_path == "-")
        return write_text_file("-", explanation_text(o.explain_steps, o.explain_encoding), failure);
    return write_picture_file(
        o.explain_path,
        [&](sink &out, std::string &why) {
            return encode_explanation_picture(out, o.explain_format, o.explain_steps, o.explain_encoding, why);
        },
        failure);
}

// Each output_kind's writer, in the order they are written; the first that fails stops the
// rest. A new format is its encoder, a row here and the option that asks
// for it. A writer returns false, with the line for stderr, when it fails.
struct output_row {
    output_kind kind;
    bool (*write)(const export_options &, std::string &failure);
};

static const output_row outputs[] = {
    {explanation_output, write_explanation},
    {key_output,
     [](const export_options &o, std::string &failure) {
         return write_picture_file(
             o.key_path, [&](sink &out, std::string &why) { return encode_key(out, o.vertices, o.key_format, why); },
             failure);
     }},
    {catalogue_output,
     [](const export_options &o, std::string &failure) {
         return write_text_file(o.catalogue_path, catalogue_text(o.vertices, o.choice), failure);
     }},
    {counts_output, write_counts},
    {graph6_output,
     [](const export_options &o, std::string &failure) {
         return write_text_file(o.graph6_path, graph6_text(o.vertices, o.choice), failure);
     }},
    {shapes_output,
     [](const export_options &o, std::string &failure) {
         return write_file(
             o.shapes_path, shown_as(o.shapes_path, "the shapes to standard output"), file_content::binary,
             [&](sink &out, std::string &why) { return encode_shapes_picture(out, o.vertices, o.shapes_format, why); },
             failure);
     }},
    {icon_output,
     [](const export_options &o, std::string &failure) {
         return write_file(
             o.icon_path, shown_as(o.icon_path, "the icon to standard output"), file_content::binary,
             [&](sink &out, std::string &why) { return encode_icon(out, o.icon_size, why); }, failure);
     }},
    {handout_output, write_handout},
    {pages_output, write_pages},
};

static_assert(sizeof outputs / sizeof outputs[0] == output_count, "a writer for every output_kind");

// --ranges: "--page 1..8", "--leaves 2..5", then "--scale 1..8" and so on, a
// line for each number option in the table's order, so that the shell's
// completion offers what the tool takes.
static std::string ranges_text(const export_options &o)
{
    std::string text = "--page " + range_text(1, pages_of(o)) + "\n";
    text += "--leaves " + range_text(fewest_leaves(o.vertices), most_leaves(o.vertices)) + "\n";
    for (const option_row &row : option_rows)
        if (row.number.name)
            text += std::string("--") + row.name + " " + range_text(row.number.low, row.number.high) + "\n";
    return text;
}

int main(int argc, char **argv)
{
    close_stdout_at_exit("tree-gallery-export");
    export_options options;
    if (const int status = read_arguments(argc, argv, options))
        return status;
    if (options.help) {
        fputs(usage_text().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        puts("tree-gallery-export " TREE_GALLERY_VERSION);
        return 0;
    }
    if (options.ranges) {
        fputs(ranges_text(options).c_str(), stdout);
        return 0;
    }
    // A plain memory surface in the window's 32-bit layout: no SDL_Init, no display.
    if (!open_off_screen()) {
        fprintf(stderr, "tree-gallery-export: cannot make an off-screen surface: %s\n", SDL_GetError());
        return 1;
    }
    if (!map_colours()) {
        fprintf(stderr, "tree-gallery-export: %s\n", SDL_GetError());
        close_off_screen();
        return 1;
    }
    allow_progress(!options.quiet);
    // Without any other output asked for, the PNG pages are.
    bool any = false;
    for (const bool asked : options.asked)
        any = any || asked;
    if (!any)
        options.asked[pages_output] = true;
    int status = 0;
    for (const output_row &row : outputs) {
        std::string failure;
        if (options.asked[row.kind] && !row.write(options, failure)) {
            fprintf(stderr, "tree-gallery-export: %s\n", failure.c_str());
            status = 1;
            break;
        }
    }
    close_off_screen();
    return status;
}
