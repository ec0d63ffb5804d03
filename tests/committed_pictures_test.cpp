// The pictures committed under docs/, which the README and the guide show,
// against what the export tool makes today: each a fresh export, pixel for
// pixel, or a note to remake it.
#include "png_read.h"
#include "run_program.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string tool = EXPORT_TOOL;
const std::string docs = DOCS_DIR;

class CommittedPicturesTest : public TemporaryFolderTest {
protected:
    CommittedPicturesTest() : TemporaryFolderTest("committed_pictures_test") {}
};

TEST_F(CommittedPicturesTest, EachIsAFreshExport)
{
    const struct {
        std::vector<std::string> args;
        std::string written;   // the file the run writes in its folder
        std::string committed; // under docs/
    } cases[] = {
        {{"--page", "1"}, "page-1.png", "page-1.png"},
        {{"--shapes", "s.png"}, "s.png", "shapes.png"},
        {{"--vertices", "8", "--shapes", "s.png"}, "s.png", "shapes-8.png"},
        {{"--vertices", "4"}, "page-1.png", "four-vertices.png"},
        {{"--key", "key.png"}, "key.png", "key.png"},
        {{"--explain", "3,3,4,4", "e.png"}, "e.png", "explain-3344.png"},
    };
    for (const auto &c : cases) {
        const std::string committed_path = docs + "/" + c.committed;
        SCOPED_TRACE(committed_path);
        const program_result run = run_program(tool, c.args, dir);
        ASSERT_EQ(run.status, 0) << run.err;
        const rgb_picture fresh = read_png(dir + "/" + c.written);
        const rgb_picture committed = read_png(committed_path);
        ASSERT_EQ(fresh.error, "");
        ASSERT_EQ(committed.error, "");
        EXPECT_EQ(committed.width, fresh.width);
        EXPECT_EQ(committed.height, fresh.height);
        std::string remake = "tree-gallery-export";
        for (const std::string &arg : c.args)
            remake += " " + arg;
        EXPECT_TRUE(committed.pixels == fresh.pixels)
            << "out of date: remake it with `" << remake << "` and copy " << c.written << " over it";
        for (const std::string &name : files())
            std::filesystem::remove(dir + "/" + name);
    }
}

} // namespace
