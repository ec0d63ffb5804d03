// The file module on its own, used as the export uses it: from several
// threads at once, several files open at a time, new names and replacements,
// and the one way out that every encoder writes through.
#include "files/atomic_file.h"
#include "files/output.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Writes `text` as a new file under `path`; false with a failure recorded.
bool write_new_file(const std::string &path, const std::string &text)
{
    new_file file;
    std::string reason;
    if (!open_new_file(path, file, reason)) {
        ADD_FAILURE() << "open " << path << ": " << reason;
        return false;
    }
    if (write(file.fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        ADD_FAILURE() << "write " << path;
        discard_new_file(file);
        return false;
    }
    if (!finish_new_file(file, reason)) {
        ADD_FAILURE() << "finish " << path << ": " << reason;
        return false;
    }
    return true;
}

class AtomicFileTest : public TemporaryFolderTest, public ::testing::WithParamInterface<bool> {
protected:
    AtomicFileTest() : TemporaryFolderTest("atomic_file_test") {}

    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        // Test-only: the named temporaries of a filesystem without O_TMPFILE.
        if (GetParam())
            setenv("TREE_GALLERY_TEST_NAMED_TEMPORARY", "1", 1);
    }
    void TearDown() override
    {
        unsetenv("TREE_GALLERY_TEST_NAMED_TEMPORARY");
        TemporaryFolderTest::TearDown();
    }
};

// Eight threads each make 25 files side by side, every other one over an
// existing file. Every file ends complete under its name, and nothing else
// is left in the folder.
TEST_P(AtomicFileTest, ManyThreadsAtOnceLeaveEveryFileCompleteAndNoOthers)
{
    const int threads = 8, per_thread = 25;
    std::vector<std::string> expected;
    for (int t = 0; t < threads; ++t)
        for (int k = 0; k < per_thread; ++k) {
            const std::string name = "file-" + std::to_string(t) + "-" + std::to_string(k);
            expected.push_back(name);
            if (k % 2)
                std::ofstream(dir + "/" + name) << "old";
        }
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int k = 0; k < per_thread; ++k) {
                const std::string name = "file-" + std::to_string(t) + "-" + std::to_string(k);
                write_new_file(dir + "/" + name, std::string(1000 + k, static_cast<char>('a' + t)) + name);
            }
        });
    for (std::thread &worker : workers)
        worker.join();

    const std::vector<std::string> names = file_names(dir);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    for (int t = 0; t < threads; ++t)
        for (int k = 0; k < per_thread; ++k) {
            const std::string name = "file-" + std::to_string(t) + "-" + std::to_string(k);
            EXPECT_EQ(read_text(dir + "/" + name), std::string(1000 + k, static_cast<char>('a' + t)) + name);
        }
}

// Discarded and failed files give back what they held (the signal handler's
// table has room for 64): hundreds are made and dropped one after another.
TEST_P(AtomicFileTest, DiscardedAndFailedFilesLeaveNothingAndHoldNothing)
{
    for (int k = 0; k < 300; ++k) {
        new_file file;
        std::string reason;
        ASSERT_TRUE(open_new_file(dir + "/dropped", file, reason)) << k << ": " << reason;
        ASSERT_EQ(write(file.fd, "x", 1), 1);
        discard_new_file(file);
        EXPECT_EQ(file.fd, -1);
    }
    // A name taken by a folder cannot be replaced by a file.
    fs::create_directory(dir + "/taken");
    for (int k = 0; k < 100; ++k) {
        new_file file;
        std::string reason;
        ASSERT_TRUE(open_new_file(dir + "/taken", file, reason)) << k << ": " << reason;
        EXPECT_FALSE(finish_new_file(file, reason));
        EXPECT_EQ(reason, "Is a directory");
    }
    EXPECT_TRUE(write_new_file(dir + "/last", "done"));
    const std::vector<std::string> names = file_names(dir);
    EXPECT_EQ(names, (std::vector<std::string>{"last", "taken"}));
}

// write_output over an existing file: only a writer that succeeds with every
// write into its sink replaces it. A writer's own reason is the one given; a
// failed write it did not notice still fails the file, told by its errno.
TEST_P(AtomicFileTest, WriteOutputReplacesAFileOnlyWhenEveryWriteSucceeded)
{
    const struct {
        const char *what;
        content_writer write;
        bool written;
        const char *reason;
    } cases[] = {
        {"a writer that fails", [](sink &out, std::string &why) {
             put_text(out, "half");
             why = "no picture today";
             return false;
         }, false, "no picture today"},
        {"a write failing unnoticed", [](sink &out, std::string &) {
             put_text(out, "half");
             out.error = ENOSPC;   // as a full disk leaves the sink
             return true;
         }, false, "No space left on device"},
        {"a writer that succeeds", [](sink &out, std::string &) { return put_text(out, "new") && put_text(out, "er"); },
         true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(dir + "/out.txt") << "old";
        std::string reason;
        EXPECT_EQ(write_output(dir + "/out.txt", file_content::text, c.write, reason), c.written);
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(read_text(dir + "/out.txt"), c.written ? "newer" : "old");
        EXPECT_EQ(files(), std::vector<std::string>{"out.txt"});
    }
    // Into a device, straight: its own failure is the reason.
    std::string reason;
    EXPECT_FALSE(write_output("/dev/full", file_content::binary,
                              [](sink &out, std::string &) { return put_text(out, "x"); }, reason));
    EXPECT_EQ(reason, "No space left on device");
}

INSTANTIATE_TEST_SUITE_P(BothWays, AtomicFileTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "NamedTemporary" : "Unnamed";
                         });

} // namespace
