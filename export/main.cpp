// tree-gallery-export: writes, with no display, what the gallery shows and
// what is known about its trees: the PNG pages, a PDF handout, the catalogue,
// graph6 lines, the counts beside their formulas, the shapes, the key, the
// icon and a tree explained step by step. Here are its options' rows, the
// checks between options, and a writer for each output.
#include "catalogue/catalogue.h"
#include "catalogue/explanation.h"
#include "catalogue/graph6.h"
#include "counts/report.h"
#include "drawing/colours.h"
#include "drawing/page.h"
#include "export/cores.h"
#include "export/pdf_pages.h"
#include "export/png_pages.h"
#include "export/options.h"
#include "export/progress.h"
#include "files/close_stdout.h"
#include "files/output.h"
#include "files/quote.h"
#include "pictures/explanation.h"
#include "pictures/icon.h"
#include "pictures/key.h"
#include "pictures/shapes.h"
#include "pictures/worksheet.h"
#include "raster/raster.h"
#include "shapes/choice.h"
#include "shapes/shapes.h"
#include "trees/input.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <cstdio>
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
    worksheet_output,
    pages_output,   // last, and asked for too when nothing else is
    output_count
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
    vertex_range vertices_allowed;   // what every output and setting asked for takes, for --ranges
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
    std::string worksheet_path;
    worksheet_request worksheet;             // its N is --vertices', set once all are read
    const char *seed_text = nullptr;         // --seed as typed; none: a seed drawn at random
    // --shape and --leaves as typed, read once N is known, and the trees
    // they choose for the pages, the PDF, the catalogue and graph6.
    const char *shape_text = nullptr, *leaves_text = nullptr;
    tree_choice choice;
    std::vector<int> chosen;   // in index order; empty when nothing is chosen
    progress_line *progress = nullptr;   // the line the page workers keep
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

// The reader of an option whose one value is a FILE kept in `path`.
template <std::string export_options::*path>
static int read_file_into(const option_given &given, export_options &o)
{
    return read_file_name(given.values[0], given.option, o.*path);
}

// The reader of an option whose one value is a number kept in `into`.
template <int export_options::*into>
static int read_number_into(const option_given &given, export_options &o)
{
    o.*into = given.number;
    return 0;
}

// A setting that means something only among all the trees of N, as the
// gallery has them: N must be one of the gallery's.
constexpr output_of gallery_setting = {-1, plain_setting, nullptr, {min_vertices, max_vertices}};

// The tool's options, in the order --help shows them.
static const option_row option_rows[] = {
    {"out", 'o', "DIR", "folder to write into; it must exist", {},
     [](const option_given &given, export_options &o) {
         if (*given.values[0] == '\0')
             return bad_argument("empty folder name after", given.option);
         o.out_dir = given.values[0];
         return 0;
     },
     writes(pages_output, asks_for_pages | of_chosen_trees)},
    {"page", 'p', "N",
     "only page N (1.." + std::to_string(page_count(window_vertices)) + " on six vertices), as PNG and in the PDF",
     {},
     [](const option_given &given, export_options &o) {
         o.page_texts.push_back(given.values[0]);
         return 0;
     },
     gallery_setting},
    {"scale", 's', "K", "enlarge each pixel to K x K ({range})", {"scale", 1, 8},
     read_number_into<&export_options::scale>, writes(pages_output, asks_for_pages | of_chosen_trees)},
    {"dpi", 0, "D", "record a print size of D pixels per inch ({range})", {"dpi", 1, 100000},
     read_number_into<&export_options::dpi>, writes(pages_output, asks_for_pages | of_chosen_trees)},
    {"vertices", 0, "N",
     "trees on N vertices ({range}, default " + std::to_string(window_vertices) +
         ") for the pages,\n"
         "the PDF, the catalogue, graph6, the shapes and the key\n"
         "(" + range_text(min_vertices, max_vertices) + "), and --counts (" +
         range_text(min_vertices, max_counted_vertices) + "); pages are\n"
         "named page-P.png with P padded to the width of the page\n"
         "count; an explained tree has the vertices of its own\n"
         "sequence or edges (" + range_text(min_vertices, max_tree_vertices) +
         "), and must agree with N when it is given",
     {"vertices", min_vertices, max_tree_vertices},
     [](const option_given &given, export_options &o) {
         o.vertices = given.number;
         o.vertices_given = true;
         return 0;
     },
     {}},
    {"pdf", 0, "FILE",
     "a PDF handout, a page of A4 landscape each; - for\n"
     "standard output; its pages keep their exact pixels",
     {}, read_file_into<&export_options::pdf_path>, writes(handout_output, to_stdout | instead_of_pages | of_chosen_trees)},
    {"catalogue", 0, "FILE", "a CSV table of all the trees; - for standard output", {},
     read_file_into<&export_options::catalogue_path>,
     writes(catalogue_output, to_stdout | instead_of_pages | of_chosen_trees)},
    {"shapes", 0, "FILE",
     "each shape drawn as itself, named and counted, beside its\n"
     "first tree; a .png, .svg or .pdf picture; - for a PNG on\n"
     "standard output",
     {},
     [](const option_given &given, export_options &o) {
         // "-" names no format; the picture's own, PNG, goes there.
         if (std::string(given.values[0]) == "-") {
             o.shapes_path = given.values[0];
             o.shapes_format = shapes_formats.front();
             return 0;
         }
         return read_picture_name(given.values[0], given.option, "--shapes", shapes_formats, o.shapes_path,
                                  o.shapes_format);
     },
     writes(shapes_output, to_stdout | instead_of_pages)},
    {"icon", 0, "SIZE FILE", "the program's SIZE x SIZE icon ({range}) as a PNG;\n- for standard output",
     {"icon size", icon_min_size, icon_max_size},
     [](const option_given &given, export_options &o) {
         o.icon_size = given.number;
         picture_format png;
         return read_picture_name(given.values[1], given.option, "--icon", icon_formats, o.icon_path, png);
     },
     writes(icon_output, to_stdout | instead_of_pages)},
    {"key", 0, "FILE",
     "which dot is which label: a figure's ring enlarged,\n"
     "as a .png, .svg or .pdf picture",
     {},
     [](const option_given &given, export_options &o) {
         return read_picture_name(given.values[0], given.option, "--key", key_formats, o.key_path, o.key_format);
     },
     writes(key_output, instead_of_pages)},
    {"explain", 0, "SEQUENCE FILE",
     "decode a Pruefer sequence (\"3,3,4,4\"; \"\" for two\n"
     "vertices) step by step: a picture if FILE ends in .png,\n"
     ".svg or .pdf, the steps as text on standard output for -",
     {},
     [](const option_given &given, export_options &o) {
         return read_explanation(given.option, given.values[0], given.values[1], false, o);
     },
     writes(explanation_output, to_stdout | instead_of_pages, "the explanation", {min_vertices, max_tree_vertices})},
    {"explain-edges", 0, "EDGES FILE",
     "encode a tree given by its edges (\"1-3 2-3 3-4 5-4 4-6\")\n"
     "into its sequence step by step, written the same way",
     {},
     [](const option_given &given, export_options &o) {
         return read_explanation(given.option, given.values[0], given.values[1], true, o);
     },
     writes(explanation_output, to_stdout | instead_of_pages, "the explanation", {min_vertices, max_tree_vertices})},
    {"ranges", 0, "", "print each number option's range and exit; --page's\nis that of the --vertices given", {},
     [](const option_given &, export_options &o) {
         o.ranges = true;
         return 0;
     },
     {}},
    {"shape", 0, "NAME",
     "only the trees of that shape (\"path\", \"spider 3-1-1\") in\n"
     "the pages, the PDF, the catalogue and graph6",
     {},
     // Read once N is known, with --leaves.
     [](const option_given &given, export_options &o) {
         o.shape_text = given.values[0];
         return 0;
     },
     gallery_setting},
    {"leaves", 0, "K",
     "only the trees with K leaves (" + range_text(fewest_leaves(window_vertices), most_leaves(window_vertices)) +
         " on six vertices)",
     {},
     [](const option_given &given, export_options &o) {
         o.leaves_text = given.values[0];
         return 0;
     },
     gallery_setting},
    {"worksheet", 0, "FILE",
     "a PDF worksheet for a class, A4: trees to decode on an\n"
     "empty ring and to encode from their drawing, then the\n"
     "answers step by step; - for standard output",
     {},
     [](const option_given &given, export_options &o) {
         if (std::string(given.values[0]) == "-") {
             o.worksheet_path = "-";
             return 0;
         }
         picture_format pdf;
         return read_picture_name(given.values[0], given.option, "--worksheet", {picture_format::pdf},
                                  o.worksheet_path, pdf);
     },
     writes(worksheet_output, to_stdout | instead_of_pages, nullptr,
            {worksheet_min_vertices, worksheet_max_vertices})},
    {"exercises", 0, "K", "the worksheet's number of exercises ({range}, default 8),\nhalf to decode and half to encode",
     {"exercises", 1, worksheet_max_exercises},
     [](const option_given &given, export_options &o) {
         o.worksheet.exercises = given.number;
         return 0;
     },
     {}},
    {"seed", 0, "S",
     "the worksheet's trees drawn by the whole number S (default:\n"
     "one at random); the footer gives it, to make the sheet again",
     {},
     [](const option_given &given, export_options &o) {
         o.seed_text = given.values[0];
         return 0;
     },
     {}},
    {"counts", 0, "FILE", "the trees counted beside the formulas that count them;\n- for standard output", {},
     read_file_into<&export_options::counts_path>,
     writes(counts_output, to_stdout | instead_of_pages, nullptr, {min_vertices, max_counted_vertices})},
    {"graph6", 0, "FILE", "a graph6 line for each tree, for graph tools; - for\nstandard output", {},
     read_file_into<&export_options::graph6_path>, writes(graph6_output, to_stdout | instead_of_pages | of_chosen_trees)},
    {"quiet", 'q', "",
     "no progress line: an export of more than a second shows\n\"pages K of N\" on standard error while it runs when\nthat is a terminal",
     {},
     [](const option_given &, export_options &o) {
         o.quiet = true;
         return 0;
     },
     {}},
    {"help", 'h', "", "show this text", {},
     [](const option_given &, export_options &o) {
         o.help = true;
         return 0;
     },
     {}},
    {"version", 'V', "", "show the version", {},
     [](const option_given &, export_options &o) {
         o.version = true;
         return 0;
     },
     {}},
};

static const option_table options_table = {option_rows, sizeof option_rows / sizeof option_rows[0]};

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

// The vertices an output or a setting can be asked for on: its row's own
// range, the gallery's when it names none.
static vertex_range vertices_of(const output_of &output)
{
    return output.vertices.high != 0 ? output.vertices : vertex_range{min_vertices, max_vertices};
}

// N (the --vertices given, or six) suits every output asked for and every
// setting given, the pages too when they are written for want of another
// output: 0, or 2 after the line naming the first it does not suit.
static int check_vertices(export_options &o, const std::vector<option_given> &given)
{
    const std::string typed = "--vertices " + std::to_string(o.vertices);
    o.vertices_allowed = {min_vertices, max_tree_vertices};
    bool pages_given = false;
    for (int index = 0; index < options_table.count; ++index) {
        const output_of &output = option_rows[index].output;
        if (given[index].option.empty() || (output.kind < 0 && output.vertices.high == 0))
            continue;
        pages_given = pages_given || output.kind == pages_output;
        const vertex_range range = vertices_of(output);
        o.vertices_allowed = {std::max(o.vertices_allowed.low, range.low), std::min(o.vertices_allowed.high, range.high)};
        if (o.vertices < range.low || o.vertices > range.high)
            return bad_argument(std::string("--") + option_rows[index].name + " takes " +
                                    range_text(range.low, range.high) + " vertices, not the N of",
                                typed);
    }
    const vertex_range pages = vertices_of({});
    if (o.asked[pages_output] && !pages_given) {
        o.vertices_allowed = {std::max(o.vertices_allowed.low, pages.low), std::min(o.vertices_allowed.high, pages.high)};
        if (o.vertices < pages.low || o.vertices > pages.high)
            return bad_argument("the pages take " + range_text(pages.low, pages.high) + " vertices, not the N of",
                                typed);
    }
    return 0;
}

// The worksheet's settings, and what it cannot come with: the options that
// only shape the PNG pages, and a page range, since the sheet makes its own
// pages. Like --shape beside --counts, --exercises and --seed change nothing
// without it. 0, or the exit status.
static int check_worksheet(export_options &o, const std::vector<option_given> &given)
{
    const bool asked = o.asked[worksheet_output];
    for (int index = 0; index < options_table.count; ++index) {
        const option_row &row = option_rows[index];
        if (given[index].option.empty())
            continue;
        const std::string name = row.name;
        if (asked && (row.output.kind == pages_output || name == "page"))
            return bad_argument("--worksheet makes its own pages, so not", given[index].option);
    }
    if (!asked)
        return 0;
    o.worksheet.n = o.vertices;
    if (o.seed_text) {
        // A whole number that fits 64 bits: digits only.
        errno = 0;
        char *end = nullptr;
        const unsigned long long seed = strtoull(o.seed_text, &end, 10);
        if (!std::isdigit(static_cast<unsigned char>(o.seed_text[0])) || *end != '\0' || errno != 0)
            return bad_argument("seed must be a whole number 0.." + std::to_string(UINT64_MAX) + ", not", o.seed_text);
        o.worksheet.seed = seed;
    } else {
        // One a teacher can copy from the footer.
        o.worksheet.seed = std::random_device()() % 1000000;
    }
    return 0;
}

// What the options say together, once all are read: 0, or the exit status.
static int check_together(export_options &o, const std::vector<option_given> &given)
{
    if (const int status = check_vertices(o, given))
        return status;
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
    if (const int status = check_worksheet(o, given))
        return status;
    if (o.vertices_given && o.asked[explanation_output] && o.explain_steps.n != o.vertices)
        return bad_argument("the tree to explain has " + std::to_string(o.explain_steps.n) + " vertices, not the N of",
                            "--vertices " + std::to_string(o.vertices));
    // Two documents in one stream could not be told apart.
    return check_one_to_stdout(options_table, given);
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
// The pages asked for, of the gallery or the chosen trees, with their titles.
static page_job job_of(const export_options &o)
{
    page_job job;
    job.n = o.vertices;
    job.first = o.only_page != 0 ? o.only_page : 1;
    job.last = o.only_page != 0 ? o.only_page : pages_of(o);
    job.pages = pages_of(o);
    for (int page = job.first; page <= job.last; ++page)
        job.page_titles.push_back(title_of(o, page));
    if (choosing(o))
        job.chosen = &o.chosen;
    job.progress = o.progress;
    return job;
}

static bool write_handout(const export_options &o, std::string &failure)
{
    return export_pdf_pages(job_of(o), {o.pdf_path, title_of(o, o.only_page)}, failure);
}

static bool write_pages(const export_options &o, std::string &failure)
{
    png_page_options png;
    png.folder = o.out_dir;
    png.scale = o.scale;
    png.dpi = o.dpi;
    return export_png_pages(job_of(o), png, failure);
}

// The report, and should any pair of its numbers differ, the first such
// line named after it is written.
static bool write_counts(const export_options &o, std::string &failure)
{
    progress_line &line = *o.progress;
    start_progress(line, tree_count(o.vertices), "trees");
    const counts_report report = counts_report_of(o.vertices, usable_cores(),
                                                  [&](long done) { show_progress(line, static_cast<int>(done)); });
    end_progress(line);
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
    {worksheet_output,
     [](const export_options &o, std::string &failure) {
         return write_file(
             o.worksheet_path, shown_as(o.worksheet_path, "the worksheet to standard output"), file_content::binary,
             [&](sink &out, std::string &why) { return encode_worksheet(out, o.worksheet, why); }, failure);
     }},
    {pages_output, write_pages},
};

static_assert(sizeof outputs / sizeof outputs[0] == output_count, "a writer for every output_kind");

// --ranges: "--page 1..8", "--leaves 2..5", then "--scale 1..8" and so on, a
// line for each number option in the table's order, so that the shell's
// completion offers what the tool takes.
static std::string ranges_text(const export_options &o)
{
    // --vertices takes what every output and setting on the line takes.
    std::vector<option_row> rows(option_rows, option_rows + options_table.count);
    for (option_row &row : rows)
        if (std::string(row.name) == "vertices")
            row.number.low = o.vertices_allowed.low, row.number.high = o.vertices_allowed.high;
    const std::string numbers = number_ranges({rows.data(), static_cast<int>(rows.size())});
    // Beyond the gallery's vertices there are no pages to choose from.
    if (o.vertices > max_vertices)
        return numbers;
    return "--page " + range_text(1, pages_of(o)) + "\n" + "--leaves " +
           range_text(fewest_leaves(o.vertices), most_leaves(o.vertices)) + "\n" + numbers;
}

static std::string help_text()
{
    const std::string pages_alone = "With " + rows_with(options_table, instead_of_pages, "or") +
                                    ", PNG pages are written only if " +
                                    rows_with(options_table, asks_for_pages, "or") + " is given too.";
    return usage_text(options_table,
                      "Writes the gallery's pages as page-1.png ... page-8.png into DIR (default: .).\n",
                      "Values follow their option as the next word or after '=' (--scale=4).\n" +
                          folded(pages_alone, 80) + "\n");
}

// The command line read into the options, then checked as a whole; which
// outputs it asks for. 0 to go on, otherwise the exit status.
static int read_arguments(int argc, char **argv, export_options &o)
{
    std::vector<option_given> given;
    if (const int status = read_command_line(argc, argv, options_table, o, given))
        return status;
    bool any_instead = false;
    for (int index = 0; index < options_table.count; ++index) {
        if (given[index].option.empty())
            continue;
        if (option_rows[index].output.kind >= 0)
            o.asked[option_rows[index].output.kind] = true;
        any_instead = any_instead || (option_rows[index].output.traits & instead_of_pages);
    }
    // Without any output that stands in their place, the PNG pages are written.
    if (!any_instead)
        o.asked[pages_output] = true;
    return check_together(o, given);
}

int main(int argc, char **argv)
{
    close_stdout_at_exit("tree-gallery-export");
    export_options options;
    if (const int status = read_arguments(argc, argv, options))
        return status;
    if (options.help) {
        fputs(help_text().c_str(), stdout);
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
    progress_line progress;
    progress.allowed = !options.quiet;
    options.progress = &progress;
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
