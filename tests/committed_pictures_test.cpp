// The pictures committed under docs/, which the README and the guide show,
// against what the build makes today: each one scripts/remake-pictures
// exports, as a fresh export pixel for pixel, or a note to remake it; and
// every picture there has its line in that script.
#include "png_read.h"
#include "run_program.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string tool = EXPORT_TOOL;
const std::string docs = DOCS_DIR;
const std::string remake = docs + "/../scripts/remake-pictures";

class CommittedPicturesTest : public TemporaryFolderTest {
protected:
    CommittedPicturesTest() : TemporaryFolderTest("committed_pictures_test") {}
};

TEST_F(CommittedPicturesTest, EachIsWhatTheRemakingScriptMakes)
{
    const program_result table = run_program(remake, {"--list"}, dir);
    ASSERT_EQ(table.status, 0) << table.err;
    std::set<std::string> listed;
    for (const std::string &line : lines_of(table.out)) {
        const std::vector<std::string> fields = split(line, '\t');
        ASSERT_GE(fields.size(), 3u) << line;
        listed.insert(fields[0]);
        if (fields[1] == "browser")
            continue;   // a screenshot, held to its page by that browser test
        const std::string committed_path = docs + "/" + fields[0];
        SCOPED_TRACE(committed_path);
        const std::vector<std::string> args(fields.begin() + 2, fields.end());
        const program_result run = run_program(tool, args, dir);
        ASSERT_EQ(run.status, 0) << run.err;
        const rgb_picture fresh = read_png(dir + "/" + fields[1]);
        const rgb_picture committed = read_png(committed_path);
        ASSERT_EQ(fresh.error, "");
        ASSERT_EQ(committed.error, "");
        EXPECT_EQ(committed.width, fresh.width);
        EXPECT_EQ(committed.height, fresh.height);
        EXPECT_TRUE(committed.pixels == fresh.pixels) << "out of date: remake it with scripts/remake-pictures";
        for (const std::string &name : files())
            std::filesystem::remove(dir + "/" + name);
    }
    for (const std::string &name : file_names(docs)) {
        const bool picture = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
        EXPECT_TRUE(!picture || listed.count(name) == 1) << "docs/" << name << " has no line in scripts/remake-pictures";
    }
}

} // namespace
