#include "export/outputs.h"

#include "catalogue/catalogue.h"
#include "catalogue/explanation.h"
#include "catalogue/graph6.h"
#include "counts/report.h"
#include "drawing/page.h"
#include "export/cores.h"
#include "export/pdf_pages.h"
#include "export/png_pages.h"
#include "files/output.h"
#include "files/quote.h"
#include "pictures/explanation.h"
#include "pictures/icon.h"
#include "pictures/key.h"
#include "pictures/shapes.h"
#include "pictures/worksheet.h"

#include <cstdio>

bool choosing(const export_options &o)
{
    return !any_tree(o.choice);
}

int pages_of(const export_options &o)
{
    return choosing(o) ? chosen_page_count(static_cast<int>(o.chosen.size())) : page_count(o.vertices);
}

std::string title_of(const export_options &o, int page)
{
    if (!choosing(o))
        return page != 0 ? page_title(o.vertices, page) : gallery_title(o.vertices);
    return chosen_title(o.vertices, choice_words(o.vertices, o.choice), page, pages_of(o));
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

int write_outputs(const export_options &o)
{
    for (const output_row &row : outputs) {
        std::string failure;
        if (o.asked[row.kind] && !row.write(o, failure)) {
            fprintf(stderr, "tree-gallery-export: %s\n", failure.c_str());
            return 1;
        }
    }
    return 0;
}
