// What the export tool's tests share: a fresh folder to run the tool in, the
// off-screen canvas to draw what its files should show, and the check of a
// table of arguments it must refuse or of the files each run must write.
#pragma once

#include "temporary_folder.h"

#include <string>
#include <vector>

// A temporary folder, and `screen` an off-screen canvas with the gallery's
// colours mapped, for each test.
class ExportFolderTest : public TemporaryFolderTest {
protected:
    using TemporaryFolderTest::TemporaryFolderTest;

    void SetUp() override;
    void TearDown() override;
};

struct rgb_picture;

// How many pixels of `picture`, 800 x 600 RGB, differ from `screen`'s; the
// first of them at (first_x, first_y).
int pixels_differing_from_screen(const rgb_picture &picture, int &first_x, int &first_y);

// The figures of `trees` drawn here, 165 to a page from the first cell at
// the cells their places give, against `got`, their page `page` read back.
void expect_chosen_page(const rgb_picture &got, int n, const std::vector<int> &trees, int page);

// A case's arguments for a failure message, each in brackets so that an
// empty one shows too.
std::string shown_arguments(const std::vector<std::string> &args);

// Arguments the tool must refuse, and the one its message must name, quoted.
struct bad_arguments {
    std::vector<std::string> args;
    std::string named;
};

// Runs `tool` in `dir` with each case's arguments: status 2, the named
// argument on the first line of stderr and the usage after it, nothing on
// stdout and nothing written to `dir`.
void expect_bad_arguments(const std::string &tool, const std::string &dir, const std::vector<bad_arguments> &cases);

// Arguments the tool must take, and the names of all it then writes.
struct written_files {
    std::vector<std::string> args, written;
};

// Runs `tool` in `dir` with each case's arguments: status 0, nothing said,
// and exactly the files named in `dir`, which are removed after each case.
void expect_written(const std::string &tool, const std::string &dir, const std::vector<written_files> &cases);
