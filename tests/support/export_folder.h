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
