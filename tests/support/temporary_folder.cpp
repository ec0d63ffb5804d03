/*
 * Creates and removes the folder of each test, and reads its contents back as names, whole files,
 * lines or fields.
 */
#include "temporary_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::vector<std::string> file_names(const std::string &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order, so without the sort comparisons with a fixed
    // list could fail.
    std::sort(names.begin(), names.end());
    return names;
}

std::string read_text(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A closing newline adds no empty line: "a\n" and "a" both give one.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(part);
    // getline yields nothing after a closing separator. For "a,," the loop gives "a" and "", and
    // the third field is added here.
    if (!text.empty() && text.back() == separator)
        parts.push_back("");
    return parts;
}

void TemporaryFolderTest::SetUp()
{
    // mkdtemp replaces the X's in place, so it needs a writable buffer, which then holds the real
    // path.
    std::string name = "/tmp/" + folder_prefix + ".XXXXXX";
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    dir = name;
}

void TemporaryFolderTest::TearDown()
{
    fs::remove_all(dir);
}
