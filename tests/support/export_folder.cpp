#include "export_folder.h"

#include "canvas.h"
#include "drawing/colours.h"
#include "run_program.h"

#include <filesystem>

void ExportFolderTest::SetUp()
{
    TemporaryFolderTest::SetUp();
    if (HasFatalFailure())
        return;
    open_canvas();
    map_colours();
}

void ExportFolderTest::TearDown()
{
    close_canvas();
    TemporaryFolderTest::TearDown();
}

std::string shown_arguments(const std::vector<std::string> &args)
{
    std::string shown;
    for (const std::string &arg : args)
        shown += " [" + arg + "]";
    return shown;
}

void expect_bad_arguments(const std::string &tool, const std::string &dir, const std::vector<bad_arguments> &cases)
{
    for (const auto &c : cases) {
        SCOPED_TRACE(shown_arguments(c.args));
        const program_result run = run_program(tool, c.args, dir);
        EXPECT_EQ(run.status, 2);
        // One line naming the fault, one pointing at --help; not the whole usage.
        const std::string first_line = run.err.substr(0, run.err.find('\n'));
        EXPECT_NE(first_line.find(c.named), std::string::npos) << run.err;
        EXPECT_EQ(run.err.substr(first_line.size()), "\nTry 'tree-gallery-export --help' for more information.\n");
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(file_names(dir).empty());
    }
}

void expect_written(const std::string &tool, const std::string &dir, const std::vector<written_files> &cases)
{
    for (const auto &c : cases) {
        SCOPED_TRACE(shown_arguments(c.args));
        const program_result run = run_program(tool, c.args, dir);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(file_names(dir), c.written);
        for (const std::string &name : file_names(dir))
            std::filesystem::remove(dir + "/" + name);
    }
}
