// tree-gallery-export: draws the gallery's pages off-screen and writes them
// as PNG files or one PDF, for slides, handouts and print, and the trees'
// catalogue. Needs no display.
#include "catalogue/catalogue.h"
#include "catalogue/explanation.h"
#include "catalogue/graph6.h"
#include "counts/report.h"
#include "drawing/colours.h"
#include "drawing/page.h"
#include "export/png_pages.h"
#include "files/close_stdout.h"
#include "files/output.h"
#include "pictures/explanation.h"
#include "pictures/handout.h"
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

// What the command line asks for, read once before anything is written;
// the outputs and the page job are made from it alone.
struct export_options {
    bool help = false, version = false;
    bool ranges = false;           // --ranges: print the number options' ranges
    std::string out_dir = ".";
    int vertices = window_vertices;
    bool vertices_given = false;   // so that an explained tree can be held to it
    int only_page = 0;   // 0: every page
    std::vector<const char *> page_texts;   // each --page as typed, checked once N is known
    int scale = 1;
    int dpi = 0;                 // 0: no print size in the files
    bool png_asked = false;      // --out, --scale or --dpi given
    std::string pdf_path, catalogue_path, shapes_path;   // empty: not asked for
    picture_format shapes_format = picture_format::png;
    int icon_size = 0;           // 0: no icon
    std::string icon_path;
    std::string key_path;        // empty: no key
    picture_format key_format = picture_format::png;
    std::string explain_path;    // empty: no tree to explain; "-": its text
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

enum long_only : int {
    opt_dpi = 256,
    opt_vertices,
    opt_pdf,
    opt_catalogue,
    opt_shapes,
    opt_icon,
    opt_key,
    opt_explain,
    opt_explain_edges,
    opt_ranges,
    opt_counts,
    opt_shape,
    opt_leaves,
    opt_graph6
};

// The options that take a whole number, each in its range; "NAME must be
// LOW..HIGH, not" when it is out of it, and --help shows the same range. A
// new number option is a row here besides its long_options entry.
struct number_option {
    int option;          // as getopt_long returns it
    const char *name;    // in the message
    int low, high;
    int export_options::*into;
    bool asks_for_pages;   // giving it asks for the PNG pages
};

static const number_option number_options[] = {
    {opt_vertices, "vertices", min_vertices, max_vertices, &export_options::vertices, false},
    {'s', "scale", 1, 8, &export_options::scale, true},
    {opt_dpi, "dpi", 1, 100000, &export_options::dpi, true},
    {opt_icon, "icon size", icon_min_size, icon_max_size, &export_options::icon_size, false},
};

// The row of a number option; null for every other option.
static const number_option *number_option_of(int option)
{
    for (const number_option &number : number_options)
        if (number.option == option)
            return &number;
    return nullptr;
}

// "2..8": the range of a number option, for its message and --help.
static std::string range_text(int option)
{
    const number_option &number = *number_option_of(option);
    return std::to_string(number.low) + ".." + std::to_string(number.high);
}

static std::string usage_text()
{
    return "usage: tree-gallery-export [-o DIR] [-p N] [-s K] [--dpi D] [--vertices N]\n"
           "                           [--pdf FILE] [--catalogue FILE] [--shapes FILE]\n"
           "                           [--icon SIZE FILE] [--key FILE]\n"
           "                           [--explain SEQUENCE FILE]\n"
           "                           [--explain-edges EDGES FILE]\n"
           "                           [--shape NAME] [--leaves K] [--counts FILE]\n"
           "                           [--graph6 FILE]\n"
           "Writes the gallery's pages as page-1.png ... page-8.png into DIR (default: .).\n"
           "  -o, --out DIR        folder to write into; it must exist\n"
           "  -p, --page N         only page N (1.." +
           std::to_string(page_count(window_vertices)) +
           " on six vertices), as PNG and in the PDF\n"
           "  -s, --scale K        enlarge each pixel to K x K (" +
           range_text('s') +
           ")\n"
           "      --dpi D          record a print size of D pixels per inch (" +
           range_text(opt_dpi) +
           ")\n"
           "      --vertices N     trees on N vertices (" +
           range_text(opt_vertices) + ", default " + std::to_string(window_vertices) +
           ") for the pages,\n"
           "                       the PDF, the catalogue, the shapes and the key; pages are\n"
           "                       named page-P.png with P padded to the width of the page\n"
           "                       count; an explained tree has the vertices of its own\n"
           "                       sequence or edges, and must agree with N when it is given\n"
           "      --pdf FILE       a PDF handout, a page of A4 landscape each; - for\n"
           "                       standard output; its pages keep their exact pixels\n"
           "      --catalogue FILE a CSV table of all the trees; - for standard output\n"
           "      --shapes FILE    each shape drawn as itself, named and counted, beside its\n"
           "                       first tree; a .png, .svg or .pdf picture\n"
           "      --icon SIZE FILE the program's SIZE x SIZE icon (" +
           range_text(opt_icon) +
           ") as a PNG\n"
           "      --key FILE       which dot is which label: a figure's ring enlarged,\n"
           "                       as a .png, .svg or .pdf picture\n"
           "      --explain SEQUENCE FILE\n"
           "                       decode a Pruefer sequence (\"3,3,4,4\"; \"\" for two\n"
           "                       vertices) step by step: a picture if FILE ends in .png,\n"
           "                       .svg or .pdf, the steps as text on standard output for -\n"
           "      --explain-edges EDGES FILE\n"
           "                       encode a tree given by its edges (\"1-3 2-3 3-4 5-4 4-6\")\n"
           "                       into its sequence step by step, written the same way\n"
           "      --ranges         print each number option's range and exit; --page's\n"
           "                       is that of the --vertices given\n"
           "      --shape NAME     only the trees of that shape (\"path\", \"spider 3-1-1\") in\n"
           "                       the pages, the PDF, the catalogue and graph6\n"
           "      --leaves K       only the trees with K leaves (" +
           std::to_string(fewest_leaves(window_vertices)) + ".." + std::to_string(most_leaves(window_vertices)) +
           " on six vertices)\n"
           "      --counts FILE    the trees counted beside the formulas that count them;\n"
           "                       - for standard output\n"
           "      --graph6 FILE    a graph6 line for each tree, for graph tools; - for\n"
           "                       standard output\n"
           "  -h, --help           show this text\n"
           "  -V, --version        show the version\n"
           "Values follow their option as the next word or after '=' (--scale=4).\n"
           "With --pdf, --catalogue, --shapes, --icon, --key, --explain or --explain-edges,\n"
           "PNG pages are written only if --out, --scale or --dpi is given too.\n";
}

// One line naming the fault, then where to read more, as GNU tools answer.
static int bad_argument(const char *what, const char *argument)
{
    fprintf(stderr,
            "tree-gallery-export: %s '%s'\n"
            "Try 'tree-gallery-export --help' for more information.\n",
            what, argument);
    return 2;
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

static const option long_options[] = {
    {"out", required_argument, nullptr, 'o'},
    {"page", required_argument, nullptr, 'p'},
    {"scale", required_argument, nullptr, 's'},
    {"dpi", required_argument, nullptr, opt_dpi},
    {"vertices", required_argument, nullptr, opt_vertices},
    {"pdf", required_argument, nullptr, opt_pdf},
    {"catalogue", required_argument, nullptr, opt_catalogue},
    {"shapes", required_argument, nullptr, opt_shapes},
    {"icon", required_argument, nullptr, opt_icon},
    {"key", required_argument, nullptr, opt_key},
    {"explain", required_argument, nullptr, opt_explain},
    {"explain-edges", required_argument, nullptr, opt_explain_edges},
    {"ranges", no_argument, nullptr, opt_ranges},
    {"counts", required_argument, nullptr, opt_counts},
    {"shape", required_argument, nullptr, opt_shape},
    {"leaves", required_argument, nullptr, opt_leaves},
    {"graph6", required_argument, nullptr, opt_graph6},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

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
    for (const option *o = long_options; o->name; ++o)
        matches += typed.size() > 2 && std::string(o->name).rfind(typed.substr(2), 0) == 0;
    return matches > 1 ? "ambiguous option" : "unknown option";
}

// A FILE value: not empty.
static int read_file_name(const char *value, const std::string &option, std::string &into)
{
    if (*value == '\0')
        return bad_argument("empty file name after", option.c_str());
    into = value;
    return 0;
}

// --explain's or --explain-edges' two values: the tree, read into the steps,
// and the FILE, whose name says what to write. 0, or the exit status.
static int read_explanation(const std::string &option, const char *tree_text, const char *file, bool encoding,
                            export_options &o)
{
    if (!o.explain_path.empty())
        return bad_argument("one tree is explained at a time, so not a second", option.c_str());
    input_fault fault;
    int n = 0;
    if (encoding) {
        edge edges[max_vertices - 1];
        if (!read_edges(tree_text, n, edges, fault))
            return bad_argument(fault.what.c_str(), fault.piece.c_str());
        o.explain_steps = encode_steps(n, edges);
    } else {
        int seq[max_vertices - 1];
        if (!read_sequence(tree_text, n, seq, fault))
            return bad_argument(fault.what.c_str(), fault.piece.c_str());
        o.explain_steps = decode_steps(n, seq);
    }
    if (const int status = read_file_name(file, option, o.explain_path))
        return status;
    if (o.explain_path != "-" && !picture_format_of(o.explain_path, o.explain_format))
        return bad_argument((option + " writes a .png, .svg or .pdf picture, or text to -, not").c_str(), file);
    o.explain_encoding = encoding;
    return 0;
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

// 0 to go on, otherwise the exit status.
static int read_arguments(int argc, char **argv, export_options &o)
{
    // '+': no reordering, so that --icon's second value stays where it was
    // typed; ':': missing values come back as ':' for our own message.
    opterr = 0;
    for (;;) {
        const int before = optind;
        const int c = getopt_long(argc, argv, "+:o:p:s:hV", long_options, nullptr);
        if (c == -1)
            break;
        // The word the option came from: the one before optind, or before the
        // value that getopt also took as the next word.
        int word = optind - 1;
        if (optarg && word > before && argv[word] == optarg)
            --word;
        const std::string option = typed_option(argv[word], c == '?' || c == ':' ? optopt : c);
        const char *value = optarg;
        if (const number_option *number = number_option_of(c)) {
            const int read = read_number(value, number->low, number->high);
            if (read < 0)
                return bad_argument((std::string(number->name) + " must be " + range_text(c) + ", not").c_str(), value);
            o.*number->into = read;
            o.png_asked = o.png_asked || number->asks_for_pages;
        }
        switch (c) {
        case '?':
            // A known long option that got a value: "--help=yes".
            if (optopt != 0 && option.rfind("--", 0) == 0)
                return bad_argument("no value is taken by", option.c_str());
            return bad_argument(unknown_kind(option), option.c_str());
        case ':':
            return bad_argument(optopt == opt_icon            ? "missing size and file after"
                                : optopt == opt_explain       ? "missing sequence and file after"
                                : optopt == opt_explain_edges ? "missing edges and file after"
                                                              : "missing value after",
                                option.c_str());
        case 'h':
            o.help = true;
            break;
        case 'V':
            o.version = true;
            break;
        case opt_ranges:
            o.ranges = true;
            break;
        case 'o':
            if (*value == '\0')
                return bad_argument("empty folder name after", option.c_str());
            o.out_dir = value;
            o.png_asked = true;
            break;
        case 'p':
            o.page_texts.push_back(value);
            break;
        case opt_vertices:
            o.vertices_given = true;
            break;
        case 's':
        case opt_dpi:
            break;   // numbers only, read above
        case opt_pdf:
            if (const int status = read_file_name(value, option, o.pdf_path))
                return status;
            break;
        case opt_catalogue:
            if (const int status = read_file_name(value, option, o.catalogue_path))
                return status;
            break;
        case opt_shapes:
            // Only --pdf and --catalogue take '-' for standard output; a PNG
            // can still go to a pipe by its name (/dev/stdout).
            if (std::string(value) == "-")
                return bad_argument("--shapes needs a file name, not", value);
            if (const int status = read_file_name(value, option, o.shapes_path))
                return status;
            if (!picture_format_of(o.shapes_path, o.shapes_format))
                return bad_argument("--shapes writes a .png, .svg or .pdf picture, not", value);
            break;
        case opt_icon:
            // Its size was read above; its second value is the next word, whatever it looks like.
            if (optind >= argc)
                return bad_argument("missing the file after", (option + " " + value).c_str());
            if (const int status = read_file_name(argv[optind++], option, o.icon_path))
                return status;
            break;
        case opt_key:
            if (const int status = read_file_name(value, option, o.key_path))
                return status;
            if (!picture_format_of(o.key_path, o.key_format))
                return bad_argument("--key writes a .png, .svg or .pdf picture, not", value);
            break;
        case opt_counts:
            if (const int status = read_file_name(value, option, o.counts_path))
                return status;
            break;
        case opt_graph6:
            if (const int status = read_file_name(value, option, o.graph6_path))
                return status;
            break;
        case opt_shape:
            o.shape_text = value;
            break;
        case opt_leaves:
            o.leaves_text = value;
            break;
        case opt_explain:
        case opt_explain_edges:
            if (optind >= argc)
                return bad_argument("missing the file after", (option + " " + value).c_str());
            if (const int status = read_explanation(option, value, argv[optind++], c == opt_explain_edges, o))
                return status;
            break;
        }
    }
    if (optind < argc)
        return bad_argument("unexpected argument", argv[optind]);
    if (const int status = read_choice(o))
        return status;
    // The pages there are depend on --vertices, wherever it was given; the
    // last --page is the one written.
    for (const char *text : o.page_texts) {
        o.only_page = read_number(text, 1, pages_of(o));
        if (o.only_page < 0) {
            const std::string what = "page must be 1.." + std::to_string(pages_of(o)) + " on " +
                                     std::to_string(o.vertices) + " vertices" +
                                     (choosing(o) ? " for these " + choice_words(o.vertices, o.choice) : "") + ", not";
            return bad_argument(what.c_str(), text);
        }
    }
    if (o.vertices_given && !o.explain_path.empty() && o.explain_steps.n != o.vertices) {
        const std::string what = "the tree to explain has " + std::to_string(o.explain_steps.n) +
                                 " vertices, not the N of";
        return bad_argument(what.c_str(), ("--vertices " + std::to_string(o.vertices)).c_str());
    }
    // Two documents in one stream could not be told apart.
    if ((o.pdf_path == "-") + (o.catalogue_path == "-") + (o.explain_path == "-") + (o.counts_path == "-") +
            (o.graph6_path == "-") >
        1)
        return bad_argument("only one of --pdf, --catalogue, --counts, --graph6 and the explanation can write to",
                            "-");
    return 0;
}

// How a failed output is named: its file as the user gave it, or for "-"
// how standard output is named for it.
static std::string shown_as(const std::string &path, const char *standard_output)
{
    return path == "-" ? standard_output : path;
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
    return write_file(path, path, file_content::binary, encode, failure);
}

// Every page (or the one asked for) into one PDF, each page made just before
// it goes out. A page that cannot be drawn is told as itself.
static bool write_handout(const export_options &o, std::string &failure)
{
    const int first = o.only_page != 0 ? o.only_page : 1;
    const int pages = o.only_page != 0 ? 1 : pages_of(o);
    const std::string title = title_of(o, o.only_page);
    bool draw_failed = false;
    const pdf_page_source make_page = [&](int k, pdf_page &out, std::string &reason) {
        const int page = first + k;
        const bool drawn = choosing(o) ? draw_chosen_page(o.vertices, o.chosen.data(),
                                                          static_cast<int>(o.chosen.size()), page)
                                       : draw_page(o.vertices, page);
        if (!drawn) {
            reason = "cannot draw page " + std::to_string(page) + ": " + SDL_GetError();
            draw_failed = true;
            return false;
        }
        out.title = title_of(o, page);
        out.key_vertices = k == 0 ? o.vertices : 0;   // the key once, on the first page
        return take_picture(0, 0, screen_width, screen_height, out.image, reason);
    };
    const auto encode = [&](sink &out, std::string &why) { return encode_handout(out, title, pages, make_page, why); };
    std::string reason;
    if (write_output(o.pdf_path, file_content::binary, encode, reason))
        return true;
    failure = draw_failed ? reason : "cannot write " + shown_as(o.pdf_path, "the PDF to standard output") + ": " + reason;
    return false;
}

static bool write_pages(const export_options &o, std::string &failure)
{
    page_job job;
    job.n = o.vertices;
    job.folder = o.out_dir;
    job.first = o.only_page != 0 ? o.only_page : 1;
    job.last = o.only_page != 0 ? o.only_page : pages_of(o);
    job.scale = o.scale;
    job.dpi = o.dpi;
    if (choosing(o)) {
        job.chosen = &o.chosen;
        job.chosen_words = choice_words(o.vertices, o.choice);
    }
    return export_png_pages(job, failure);
}

// The report, and should any pair of its numbers differ, the first such
// line named after it is written.
static bool write_counts(const export_options &o, std::string &failure)
{
    const counts_report report = counts_report_of(o.vertices);
    if (!write_text_file(o.counts_path, report.text, failure))
        return false;
    if (report.differing.empty())
        return true;
    failure = "the count and its formula differ: " + report.differing.front();
    return false;
}

// What the tool can write, in the order it writes them; the first that
// fails stops the rest. A new format is its encoder and one row here.
struct output_row {
    bool (*asked)(const export_options &);
    // Writes it; false, with the line for stderr, when it fails.
    bool (*write)(const export_options &, std::string &failure);
};

static const output_row outputs[] = {
    {[](const export_options &o) { return o.explain_path == "-"; },
     [](const export_options &o, std::string &failure) {
         return write_text_file("-", explanation_text(o.explain_steps, o.explain_encoding), failure);
     }},
    {[](const export_options &o) { return !o.explain_path.empty() && o.explain_path != "-"; },
     [](const export_options &o, std::string &failure) {
         return write_picture_file(
             o.explain_path,
             [&](sink &out, std::string &why) {
                 return encode_explanation_picture(out, o.explain_format, o.explain_steps, o.explain_encoding, why);
             },
             failure);
     }},
    {[](const export_options &o) { return !o.key_path.empty(); },
     [](const export_options &o, std::string &failure) {
         return write_picture_file(
             o.key_path, [&](sink &out, std::string &why) { return encode_key(out, o.vertices, o.key_format, why); },
             failure);
     }},
    {[](const export_options &o) { return !o.catalogue_path.empty(); },
     [](const export_options &o, std::string &failure) {
         return write_text_file(o.catalogue_path, catalogue_text(o.vertices, o.choice), failure);
     }},
    {[](const export_options &o) { return !o.counts_path.empty(); }, write_counts},
    {[](const export_options &o) { return !o.graph6_path.empty(); },
     [](const export_options &o, std::string &failure) {
         return write_text_file(o.graph6_path, graph6_text(o.vertices, o.choice), failure);
     }},
    {[](const export_options &o) { return !o.shapes_path.empty(); },
     [](const export_options &o, std::string &failure) {
         return write_picture_file(
             o.shapes_path, [&](sink &out, std::string &why) { return encode_shapes_picture(out, o.vertices, o.shapes_format, why); },
             failure);
     }},
    {[](const export_options &o) { return o.icon_size > 0; },
     [](const export_options &o, std::string &failure) {
         // --icon's FILE is always a name: "-" is a file called "-".
         return write_file(
             o.icon_path == "-" ? "./-" : o.icon_path, o.icon_path, file_content::binary,
             [&](sink &out, std::string &why) { return encode_icon(out, o.icon_size, why); }, failure);
     }},
    {[](const export_options &o) { return !o.pdf_path.empty(); }, write_handout},
    // Last, and asked for too when nothing else is.
    {[](const export_options &o) { return o.png_asked; }, write_pages},
};

// Without any other output asked for, the PNG pages are.
static bool nothing_asked(const export_options &o)
{
    for (const output_row &row : outputs)
        if (row.asked(o))
            return false;
    return true;
}

// --ranges: "--page 1..8", "--leaves 2..5", then "--scale 1..8" and so on, a
// line for each number option, so that the shell's completion offers what
// the tool takes.
static std::string ranges_text(const export_options &o)
{
    std::string text = "--page 1.." + std::to_string(pages_of(o)) + "\n";
    text += "--leaves " + std::to_string(fewest_leaves(o.vertices)) + ".." + std::to_string(most_leaves(o.vertices)) + "\n";
    for (const number_option &number : number_options)
        for (const option *long_option = long_options; long_option->name; ++long_option)
            if (long_option->val == number.option)
                text += std::string("--") + long_option->name + " " + range_text(number.option) + "\n";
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
    if (nothing_asked(options))
        options.png_asked = true;
    int status = 0;
    for (const output_row &row : outputs) {
        std::string failure;
        if (row.asked(options) && !row.write(options, failure)) {
            fprintf(stderr, "tree-gallery-export: %s\n", failure.c_str());
            status = 1;
            break;
        }
    }
    close_off_screen();
    return status;
}
