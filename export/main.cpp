// tree-gallery-export: draws the gallery's pages off-screen and writes them
// as PNG files or one PDF, for slides, handouts and print, and the trees'
// catalogue. Needs no display.
#include "catalogue/catalogue.h"
#include "catalogue/explanation.h"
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
#include "trees/input.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <getopt.h>
#include <string>
#include <unistd.h>
#include <vector>

static const char usage[] =
    "usage: tree-gallery-export [-o DIR] [-p N] [-s K] [--dpi D] [--vertices N]\n"
    "                           [--pdf FILE] [--catalogue FILE] [--shapes FILE]\n"
    "                           [--icon SIZE FILE] [--key FILE]\n"
    "                           [--explain SEQUENCE FILE]\n"
    "                           [--explain-edges EDGES FILE]\n"
    "Writes the gallery's pages as page-1.png ... page-8.png into DIR (default: .).\n"
    "  -o, --out DIR        folder to write into; it must exist\n"
    "  -p, --page N         only page N (1..8 on six vertices), as PNG and in the PDF\n"
    "  -s, --scale K        enlarge each pixel to K x K (1..8)\n"
    "      --dpi D          record a print size of D pixels per inch (1..100000)\n"
    "      --vertices N     trees on N vertices (2..8, default 6) for the pages,\n"
    "                       the PDF, the catalogue, the shapes and the key; pages are\n"
    "                       named page-P.png with P padded to the width of the page\n"
    "                       count; an explained tree has the vertices of its own\n"
    "                       sequence or edges, and must agree with N when it is given\n"
    "      --pdf FILE       a PDF handout, a page of A4 landscape each; - for\n"
    "                       standard output; its pages keep their exact pixels\n"
    "      --catalogue FILE a CSV table of all the trees; - for standard output\n"
    "      --shapes FILE    a PNG with one tree of each shape, named and counted\n"
    "      --icon SIZE FILE the program's SIZE x SIZE icon (16..512) as a PNG\n"
    "      --key FILE       which dot is which label: a figure's ring enlarged,\n"
    "                       as a .png, .svg or .pdf picture\n"
    "      --explain SEQUENCE FILE\n"
    "                       decode a Pruefer sequence (\"3,3,4,4\"; \"\" for two\n"
    "                       vertices) step by step: a picture if FILE ends in .png,\n"
    "                       .svg or .pdf, the steps as text on standard output for -\n"
    "      --explain-edges EDGES FILE\n"
    "                       encode a tree given by its edges (\"1-3 2-3 3-4 5-4 4-6\")\n"
    "                       into its sequence step by step, written the same way\n"
    "  -h, --help           show this text\n"
    "  -V, --version        show the version\n"
    "Values follow their option as the next word or after '=' (--scale=4).\n"
    "With --pdf, --catalogue, --shapes, --icon, --key, --explain or --explain-edges,\n"
    "PNG pages are written only if --out, --scale or --dpi is given too.\n";

static std::string out_dir = ".";
static int vertices = window_vertices;
static bool vertices_given = false;   // so that an explained tree can be held to it
static int only_page = 0;   // 0: every page
static std::vector<const char *> page_texts;   // each --page as typed, checked once N is known
static int scale = 1;
static std::string pdf_path, catalogue_path, shapes_path;   // empty: not asked for
static bool png_asked = false;   // --out, --scale or --dpi given
static int icon_size = 0;        // 0: no icon
static std::string icon_path;
static int dpi = 0;              // 0: no print size in the files
static std::string key_path;       // empty: no key
static picture_format key_format = picture_format::png;
static std::string explain_path;   // empty: no tree to explain; "-": its text
static picture_format explain_format = picture_format::png;
static pruefer_steps explain_steps;
static bool explain_encoding = false;   // from --explain-edges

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

enum long_only : int {
    opt_dpi = 256,
    opt_vertices,
    opt_pdf,
    opt_catalogue,
    opt_shapes,
    opt_icon,
    opt_key,
    opt_explain,
    opt_explain_edges
};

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
static int read_explanation(const std::string &option, const char *tree_text, const char *file, bool encoding)
{
    if (!explain_path.empty())
        return bad_argument("one tree is explained at a time, so not a second", option.c_str());
    input_fault fault;
    int n = 0;
    if (encoding) {
        edge edges[max_vertices - 1];
        if (!read_edges(tree_text, n, edges, fault))
            return bad_argument(fault.what.c_str(), fault.piece.c_str());
        explain_steps = encode_steps(n, edges);
    } else {
        int seq[max_vertices - 1];
        if (!read_sequence(tree_text, n, seq, fault))
            return bad_argument(fault.what.c_str(), fault.piece.c_str());
        explain_steps = decode_steps(n, seq);
    }
    if (const int status = read_file_name(file, option, explain_path))
        return status;
    if (explain_path != "-" && !picture_format_of(explain_path, explain_format))
        return bad_argument((option + " writes a .png, .svg or .pdf picture, or text to -, not").c_str(), file);
    explain_encoding = encoding;
    return 0;
}

// 0 to go on, otherwise the exit status.
static int read_arguments(int argc, char **argv, bool &help, bool &version)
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
            help = true;
            break;
        case 'V':
            version = true;
            break;
        case 'o':
            if (*value == '\0')
                return bad_argument("empty folder name after", option.c_str());
            out_dir = value;
            png_asked = true;
            break;
        case 'p':
            page_texts.push_back(value);
            break;
        case opt_vertices:
            vertices = read_number(value, min_vertices, max_vertices);
            if (vertices < 0)
                return bad_argument("vertices must be 2..8, not", value);
            vertices_given = true;
            break;
        case 's':
            scale = read_number(value, 1, 8);
            if (scale < 0)
                return bad_argument("scale must be 1..8, not", value);
            png_asked = true;
            break;
        case opt_dpi:
            dpi = read_number(value, 1, 100000);
            if (dpi < 0)
                return bad_argument("dpi must be 1..100000, not", value);
            png_asked = true;
            break;
        case opt_pdf:
            if (const int status = read_file_name(value, option, pdf_path))
                return status;
            break;
        case opt_catalogue:
            if (const int status = read_file_name(value, option, catalogue_path))
                return status;
            break;
        case opt_shapes:
            // Only --pdf and --catalogue take '-' for standard output; a PNG
            // can still go to a pipe by its name (/dev/stdout).
            if (std::string(value) == "-")
                return bad_argument("--shapes needs a file name, not", value);
            if (const int status = read_file_name(value, option, shapes_path))
                return status;
            break;
        case opt_icon:
            icon_size = read_number(value, icon_min_size, icon_max_size);
            if (icon_size < 0)
                return bad_argument("icon size must be 16..512, not", value);
            // Its second value is the next word, whatever it looks like.
            if (optind >= argc)
                return bad_argument("missing the file after", (option + " " + value).c_str());
            if (const int status = read_file_name(argv[optind++], option, icon_path))
                return status;
            break;
        case opt_key:
            if (const int status = read_file_name(value, option, key_path))
                return status;
            if (!picture_format_of(key_path, key_format))
                return bad_argument("--key writes a .png, .svg or .pdf picture, not", value);
            break;
        case opt_explain:
        case opt_explain_edges:
            if (optind >= argc)
                return bad_argument("missing the file after", (option + " " + value).c_str());
            if (const int status = read_explanation(option, value, argv[optind++], c == opt_explain_edges))
                return status;
            break;
        }
    }
    if (optind < argc)
        return bad_argument("unexpected argument", argv[optind]);
    // The pages there are depend on --vertices, wherever it was given; the
    // last --page is the one written.
    for (const char *text : page_texts) {
        only_page = read_number(text, 1, page_count(vertices));
        if (only_page < 0) {
            const std::string what = "page must be 1.." + std::to_string(page_count(vertices)) + " on " +
                                     std::to_string(vertices) + " vertices, not";
            return bad_argument(what.c_str(), text);
        }
    }
    if (vertices_given && !explain_path.empty() && explain_steps.n != vertices) {
        const std::string what = "the tree to explain has " + std::to_string(explain_steps.n) +
                                 " vertices, not the N of";
        return bad_argument(what.c_str(), ("--vertices " + std::to_string(vertices)).c_str());
    }
    // Two documents in one stream could not be told apart.
    if ((pdf_path == "-") + (catalogue_path == "-") + (explain_path == "-") > 1)
        return bad_argument("only one of --pdf, --catalogue and the explanation can write to", "-");
    if (pdf_path.empty() && catalogue_path.empty() && shapes_path.empty() && icon_size == 0 && explain_path.empty() &&
        key_path.empty())
        png_asked = true;
    return 0;
}

// Text to `path`, "-" for standard output.
static bool write_text_output(const std::string &path, const std::string &text, std::string &reason)
{
    return write_output(path, file_content::text, [&](sink &out, std::string &) { return put_text(out, text); },
                        reason);
}

// One line on stderr for a file that could not be written; the exit status.
static int cannot_write(const std::string &shown, const std::string &reason)
{
    fprintf(stderr, "tree-gallery-export: cannot write %s: %s\n", shown.c_str(), reason.c_str());
    return 1;
}

// The pages of the PDF, made one at a time as it is written.
static int pdf_first_page;
static bool pdf_draw_failed;

static bool make_pdf_page(int k, pdf_page &out, std::string &reason)
{
    const int page = pdf_first_page + k;
    if (!draw_page(vertices, page)) {
        reason = "cannot draw page " + std::to_string(page) + ": " + SDL_GetError();
        pdf_draw_failed = true;
        return false;
    }
    out.title = page_title(vertices, page);
    out.key_vertices = k == 0 ? vertices : 0;   // the key once, on the first page
    return take_picture(0, 0, screen_width, screen_height, out.image, reason);
}

// Every page (or the one asked for) into one PDF.
static bool export_pdf()
{
    std::string reason;
    pdf_first_page = only_page != 0 ? only_page : 1;
    const int pages = only_page != 0 ? 1 : page_count(vertices);
    const std::string title = only_page != 0 ? page_title(vertices, only_page) : gallery_title(vertices);
    if (write_output(
            pdf_path, file_content::binary,
            [&](sink &out, std::string &why) { return encode_handout(out, title, pages, make_pdf_page, why); }, reason))
        return true;
    if (pdf_draw_failed)
        fprintf(stderr, "tree-gallery-export: %s\n", reason.c_str());
    else
        cannot_write(pdf_path == "-" ? "the PDF to standard output" : pdf_path, reason);
    return false;
}

int main(int argc, char **argv)
{
    close_stdout_at_exit("tree-gallery-export");
    bool help = false, version = false;
    if (const int status = read_arguments(argc, argv, help, version))
        return status;
    if (help) {
        fputs(usage, stdout);
        return 0;
    }
    if (version) {
        puts("tree-gallery-export " TREE_GALLERY_VERSION);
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
    int status = 0;
    std::string reason;
    if (explain_path == "-" && !write_text_output("-", explanation_text(explain_steps, explain_encoding), reason))
        status = cannot_write("standard output", reason);
    if (!explain_path.empty() && explain_path != "-" &&
        !write_output(
            explain_path, file_content::binary,
            [](sink &out, std::string &why) {
                return encode_explanation_picture(out, explain_format, explain_steps, explain_encoding, why);
            },
            reason))
        status = cannot_write(explain_path, reason);
    if (status == 0 && !key_path.empty() && !write_output(
                                                key_path, file_content::binary,
                                                [](sink &out, std::string &why) {
                                                    return encode_key(out, vertices, key_format, why);
                                                },
                                                reason))
        status = cannot_write(key_path, reason);
    if (status == 0 && !catalogue_path.empty() && !write_text_output(catalogue_path, catalogue_text(vertices), reason))
        status = cannot_write(catalogue_path == "-" ? "standard output" : catalogue_path, reason);
    if (status == 0 && !shapes_path.empty() && !write_output(
                                                   shapes_path, file_content::binary,
                                                   [](sink &out, std::string &why) {
                                                       return encode_shapes_picture(out, vertices, why);
                                                   },
                                                   reason))
        status = cannot_write(shapes_path, reason);
    if (status == 0 && icon_size > 0 && !write_output(
                                            icon_path == "-" ? "./-" : icon_path, file_content::binary,
                                            [](sink &out, std::string &why) { return encode_icon(out, icon_size, why); },
                                            reason))
        status = cannot_write(icon_path, reason);
    if (status == 0 && !pdf_path.empty() && !export_pdf())
        status = 1;
    if (status == 0 && png_asked)
        status = only_page != 0 ? export_png_pages(vertices, out_dir, only_page, only_page, scale, dpi)
                                : export_png_pages(vertices, out_dir, 1, page_count(vertices), scale, dpi);
    close_off_screen();
    return status;
}
