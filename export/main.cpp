// tree-gallery-export: writes, with no display, what the gallery shows and
// what is known about its trees: the PNG pages, a PDF handout, the catalogue,
// graph6 lines, the counts beside their formulas, the shapes, the key, the
// icon and a tree explained step by step. Here are its options' rows, the
// checks between options and main; export/outputs.cpp writes what they ask.
#include "drawing/colours.h"
#include "export/options.h"
#include "export/outputs.h"
#include "export/png_pages.h"
#include "export/values.h"
#include "files/close_stdout.h"
#include "files/destination.h"
#include "pictures/icon.h"
#include "pictures/key.h"
#include "pictures/shapes.h"
#include "pictures/worksheet.h"
#include "raster/raster.h"
#include "shapes/shapes.h"
#include "trees/grid.h"

#include "counts/report.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// The handout is named by the rule pictures are named by.
static const picture_formats handout_formats = {picture_format::pdf};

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
         "): " +
         range_text(min_vertices, max_vertices) + " for\nthe pages, the PDF, the catalogue, graph6, the shapes and\nthe key, " +
         range_text(min_vertices, max_counted_vertices) + " for --counts, " +
         range_text(worksheet_min_vertices, worksheet_max_vertices) +
         " for --worksheet; pages\nare page-P.png, P as wide as the page count; an explained\n"
         "tree has its own N, which must agree",
     // The widest range of any output; an output row that takes fewer
     // says which (writes(kind, traits, nullptr, {low, high})), and
     // check_together holds N to the range of each output asked for.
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
     {},
     [](const option_given &given, export_options &o) {
         picture_format pdf;
         return read_picture_name(given.values[0], given.option, "--pdf", handout_formats, o.pdf_path, pdf,
                                  "document");
     },
     writes(handout_output, to_stdout | instead_of_pages | of_chosen_trees)},
    {"catalogue", 0, "FILE", "a CSV table of all the trees; - for standard output", {},
     read_file_into<&export_options::catalogue_path>,
     writes(catalogue_output, to_stdout | instead_of_pages | of_chosen_trees)},
    {"shapes", 0, "FILE",
     "each shape drawn as itself, named and counted, beside its\n"
     "first tree; a .png, .svg or .pdf picture; - for a PNG on\n"
     "standard output",
     {},
     [](const option_given &given, export_options &o) {
         return read_picture_name(given.values[0], given.option, "--shapes", shapes_formats, o.shapes_path,
                                  o.shapes_format, "picture", true);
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
     writes(explanation_output, to_stdout | instead_of_pages, "the explanation",
            {min_vertices, max_tree_vertices})},
    {"explain-edges", 0, "EDGES FILE",
     "encode a tree given by its edges (\"1-3 2-3 3-4 5-4 4-6\")\n"
     "into its sequence step by step, written the same way",
     {},
     [](const option_given &given, export_options &o) {
         return read_explanation(given.option, given.values[0], given.values[1], true, o);
     },
     writes(explanation_output, to_stdout | instead_of_pages, "the explanation",
            {min_vertices, max_tree_vertices})},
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
     "an A4 PDF of trees to decode and to encode, then the\n"
     "answers step by step; - for standard output",
     {},
     [](const option_given &given, export_options &o) {
         if (std::string(given.values[0]) == "-") {
             o.worksheet_path = "-";
             return 0;
         }
         picture_format pdf;
         return read_picture_name(given.values[0], given.option, "--worksheet", handout_formats, o.worksheet_path,
                                  pdf);
     },
     writes(worksheet_output, to_stdout | instead_of_pages, nullptr, {worksheet_min_vertices, worksheet_max_vertices})},
    {"exercises", 0, "K", "the worksheet's exercises ({range}, default 8)",
     {"exercises", 1, worksheet_max_exercises},
     [](const option_given &given, export_options &o) {
         o.worksheet.exercises = given.number;
         return 0;
     },
     {}},
    {"seed", 0, "S",
     "the number that draws the worksheet's trees (default:\nat random)",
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

// "--shape and --leaves choose the trees of the pages, --pdf, ...": what a
// choice applies to, made from the rows.
static std::string choice_scope()
{
    return "--shape and --leaves choose the trees of the pages, " +
           rows_with(options_table, instead_of_pages | of_chosen_trees, "and");
}

// A choice beside an output it cannot apply to is refused, not ignored.
static int check_choice_applies(const export_options &o, const std::vector<option_given> &given)
{
    if (!o.shape_text && !o.leaves_text)
        return 0;
    for (int index = 0; index < options_table.count; ++index)
        if (!given[index].option.empty() && option_rows[index].output.kind >= 0 &&
            !(option_rows[index].output.traits & of_chosen_trees))
            return bad_argument(choice_scope() + ", not of", given[index].option);
    return 0;
}

// No place is written twice, where the second output would replace the
// first or mix with it: not by two options, nor by an option and a page.
static int check_destinations(const export_options &o, const std::vector<option_given> &given)
{
    const std::vector<named_file> files = files_named(options_table, given);
    const auto option_of = [&](const named_file &file) { return std::string("--") + option_rows[file.row].name; };
    for (size_t k = 0; k < files.size(); ++k) {
        for (size_t j = k + 1; j < files.size(); ++j)
            if (same_destination(files[k].path, files[j].path))
                return bad_argument(option_of(files[k]) + " and " + option_of(files[j]) + " would both write",
                                    files[j].path);
        if (!o.asked[pages_output])
            continue;
        const int first = o.only_page != 0 ? o.only_page : 1, last = o.only_page != 0 ? o.only_page : pages_of(o);
        for (int page = first; page <= last; ++page)
            if (same_destination(files[k].path,
                                 o.out_dir + "/" + page_file_name_among(pages_of(o), page, png_page_ending)))
                return bad_argument("the pages and " + option_of(files[k]) + " would both write", files[k].path);
    }
    return 0;
}

// The worksheet's settings, and what it cannot come with: the options that
// only shape the PNG pages, and a page range, since the sheet makes its own
// pages. Without it --exercises and --seed change nothing. 0, or the exit
// status.
static int check_worksheet(export_options &o, const std::vector<option_given> &given)
{
    if (!o.asked[worksheet_output])
        return 0;
    for (int index = 0; index < options_table.count; ++index)
        if (!given[index].option.empty() &&
            (option_rows[index].output.kind == pages_output || std::string(option_rows[index].name) == "page"))
            return bad_argument("--worksheet makes its own pages, so not", given[index].option);
    o.worksheet.n = o.vertices;
    return read_seed(o);
}

// What the options say together, once all are read: 0, or the exit status.
static int check_together(export_options &o, const std::vector<option_given> &given)
{
    // Each output is drawn for trees of its own range of vertices (the
    // gallery's unless its row says), and the pages for the gallery's; a
    // setting with a range of its own holds N to it too. --ranges gives
    // what they all allow.
    o.vertices_allowed = {min_vertices, max_tree_vertices};
    for (int index = -1; index < options_table.count; ++index) {
        const bool asked = index < 0 ? o.asked[pages_output] : !given[index].option.empty();
        const output_of output = index < 0 ? writes(pages_output, 0) : option_rows[index].output;
        const int low = output.vertices.low ? output.vertices.low : min_vertices;
        const int high = output.vertices.high ? output.vertices.high : max_vertices;
        if (!asked || (output.kind < 0 && output.vertices.high == 0))
            continue;
        o.vertices_allowed = {std::max(o.vertices_allowed.low, low), std::min(o.vertices_allowed.high, high)};
        if (o.vertices < low || o.vertices > high)
            return bad_argument((index < 0 ? std::string("the pages take")
                                           : std::string("--") + option_rows[index].name + " takes") +
                                    " trees on " + range_text(low, high) + " vertices, not the N of",
                                "--vertices " + std::to_string(o.vertices));
    }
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
    if (const int status = check_choice_applies(o, given))
        return status;
    // Two documents in one stream could not be told apart.
    if (const int status = check_one_to_stdout(options_table, given))
        return status;
    return check_destinations(o, given);
}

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
                          folded(pages_alone, 80) + "\n" +
                          folded(choice_scope() + "; beside any other output they are refused.", 80) + "\n" +
                          "No file may be named twice, nor be one of the pages.\n");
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
    const int status = write_outputs(options);
    close_off_screen();
    return status;
}
