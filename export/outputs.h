// What the export tool's command line asks for, read once before anything
// is written (export/main.cpp), and the writers of its outputs
// (export/outputs.cpp), which work from it alone.
#pragma once

#include "export/progress.h"
#include "export/options.h"
#include "formats/picture_format.h"
#include "pictures/worksheet.h"
#include "shapes/choice.h"
#include "trees/steps.h"
#include "trees/trees.h"

#include <string>
#include <vector>

// What the tool can write: an option asks for one by its name here, and
// export/outputs.cpp writes those asked for, in its own order.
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
    vertex_range vertices_allowed;           // what every output and setting asked for takes, for --ranges
    // --shape and --leaves as typed, read once N is known, and the trees
    // they choose for the pages, the PDF, the catalogue and graph6.
    const char *shape_text = nullptr, *leaves_text = nullptr;
    tree_choice choice;
    std::vector<int> chosen;   // in index order; empty when nothing is chosen
    progress_line *progress = nullptr;   // the line the page workers keep
};


// Whether --shape or --leaves chose the trees.
bool choosing(const export_options &o);

// The pages the gallery, or the chosen trees, fill.
int pages_of(const export_options &o);

// A page's title, or with `page` 0 the whole document's.
std::string title_of(const export_options &o, int page);

// Each output asked for, in the order of outputs[]; the first that fails
// stops the rest, after its line on stderr. The exit status.
int write_outputs(const export_options &o);
