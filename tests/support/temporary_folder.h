// A fresh folder for each test that writes files, and ways to read back what
// was written there.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// The names of the entries in `folder`, sorted.
std::vector<std::string> file_names(const std::string &folder);

// A file's bytes as they are; empty when it cannot be read.
std::string read_text(const std::string &path);

// A text's lines, without their newlines.
std::vector<std::string> lines_of(const std::string &text);

// The fields of `text` between each `separator`: "a,,b," is four, the last
// empty; "" is none.
std::vector<std::string> split(const std::string &text, char separator);

// Each test gets `dir`, a new folder /tmp/PREFIX.XXXXXX, removed with all it
// holds once the test is over, so that no test sees another's files.
class TemporaryFolderTest : public ::testing::Test {
protected:
    explicit TemporaryFolderTest(std::string prefix) : folder_prefix(std::move(prefix)) {}

    std::string dir;

    void SetUp() override;
    void TearDown() override;

    std::vector<std::string> files() const { return file_names(dir); }

private:
    std::string folder_prefix;
};
