// The worksheet as a teacher prints it: made by the tool, read back with
// poppler's tools. The same arguments give the same bytes, the exercises
// are half decoding and half encoding, and the answer key's steps are the
// explanation's for each of them.
#include "export_folder.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

const std::string tool = EXPORT_TOOL;

class WorksheetTest : public ExportFolderTest {
protected:
    WorksheetTest() : ExportFolderTest("worksheet_test") {}

    // The tool's run, which must succeed, and the file's text.
    std::string made(const std::vector<std::string> &args, const std::string &file)
    {
        const program_result run = run_program(tool, args, dir);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const program_result text = run_program(PDFTOTEXT, {file, "-"}, dir);
        EXPECT_EQ(text.status, 0) << text.err;
        return text.out;
    }
};

std::vector<std::string> step_lines(const std::string &text)
{
    std::vector<std::string> steps;
    for (const std::string &line : lines_of(text))
        if (line.rfind("step ", 0) == 0)
            steps.push_back(line);
    return steps;
}

// Seven vertices, eight exercises, seed 42, as the class would get it: A4,
// fonts embedded, no date, the same bytes from a second run; four items of
// each kind; and each answer's steps those of --explain or --explain-edges
// of the item the answer key names.
TEST_F(WorksheetTest, SameBytesHalfEachKindAndTheExplanationsSteps)
{
    const std::vector<std::string> args = {"--worksheet", "w.pdf", "--vertices", "7", "--exercises", "8", "--seed", "42"};
    const std::string text = made(args, "w.pdf");
    const std::string first = read_text(dir + "/w.pdf");
    made(args, "w.pdf");
    EXPECT_EQ(read_text(dir + "/w.pdf"), first);
    EXPECT_EQ(first.find("CreationDate"), std::string::npos);

    const program_result info = run_program(PDFINFO, {"w.pdf"}, dir);
    EXPECT_NE(info.out.find("595.28 x 841.89 pts (A4)"), std::string::npos) << info.out;
    const program_result fonts = run_program(PDFFONTS, {"w.pdf"}, dir);
    const std::vector<std::string> font_lines = lines_of(fonts.out);
    ASSERT_GT(font_lines.size(), 2u);
    for (size_t k = 2; k < font_lines.size(); ++k)
        EXPECT_NE(font_lines[k].find(" yes "), std::string::npos) << "not embedded: " << font_lines[k];

    // The answer key starts a page of its own.
    const size_t key = text.find("\fAnswers\n");
    ASSERT_NE(key, std::string::npos);
    const std::string sheet = text.substr(0, key), answers = text.substr(key);
    const std::regex decode_item(R"(^(\d+)\. Decode \(([\d, ]+)\)$)"), encode_item(R"(^(\d+)\. Encode this tree$)");
    int decoding = 0, encoding = 0;
    for (const std::string &line : lines_of(sheet)) {
        decoding += std::regex_match(line, decode_item);
        encoding += std::regex_match(line, encode_item);
    }
    EXPECT_EQ(decoding, 4);
    EXPECT_EQ(encoding, 4);
    EXPECT_NE(sheet.find("--seed 42"), std::string::npos);

    // Each answer: its heading names the tree, its steps follow to the next heading.
    const std::regex answer_heading(R"(^(\d+)\. (Decode \(([\d, ]+)\)|Encode the tree ([-\d ]+))$)");
    std::vector<std::string> lines = lines_of(answers);
    int answered = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
        std::smatch m;
        if (!std::regex_match(lines[k], m, answer_heading))
            continue;
        ++answered;
        SCOPED_TRACE(lines[k]);
        std::string shown;
        for (size_t j = k + 1; j < lines.size() && !std::regex_match(lines[j], answer_heading); ++j)
            shown += lines[j] + "\n";
        const bool decode = m[3].matched;
        const program_result explained =
            run_program(tool, {decode ? "--explain" : "--explain-edges", decode ? m[3].str() : m[4].str(), "-"}, dir);
        ASSERT_EQ(explained.status, 0) << explained.err;
        const std::vector<std::string> expected = step_lines(explained.out);
        EXPECT_EQ(expected.size(), 6u);
        EXPECT_EQ(step_lines(shown), expected);
        EXPECT_EQ(m[1].str(), std::to_string(answered));
        EXPECT_EQ(decode, answered % 2 == 1);
    }
    EXPECT_EQ(answered, 8);
}

// Another seed gives other trees; no seed draws one, which the footer gives
// and which makes the same sheet again.
TEST_F(WorksheetTest, TheSeedChoosesTheTreesAndTheFooterGivesIt)
{
    auto items = [](const std::string &text) {
        std::string found;
        for (const std::string &line : lines_of(text.substr(0, text.find("\fAnswers\n"))))
            if (line.find(". Decode (") != std::string::npos)
                found += line + "\n";
        return found;
    };
    const std::string one = made({"--worksheet", "a.pdf", "--seed", "1"}, "a.pdf");
    const std::string two = made({"--worksheet", "b.pdf", "--seed", "2"}, "b.pdf");
    EXPECT_NE(items(one), items(two));

    const std::string drawn = made({"--worksheet", "c.pdf", "--vertices", "12", "--exercises", "3"}, "c.pdf");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(drawn, m, std::regex(R"(Seed (\d+): )"))) << drawn;
    const std::string again = made({"--worksheet", "d.pdf", "--vertices", "12", "--exercises", "3", "--seed", m[1].str()},
                                   "d.pdf");
    EXPECT_EQ(read_text(dir + "/c.pdf"), read_text(dir + "/d.pdf"));
    EXPECT_EQ(items(drawn).empty(), false);
}

TEST_F(WorksheetTest, BadArgumentsExitTwo)
{
    const std::vector<bad_arguments> cases = {
        {{"--worksheet", "w.pdf", "--vertices", "3"}, "--worksheet takes trees on 4..12 vertices, not the N of '--vertices 3'"},
        {{"--worksheet", "w.pdf", "--vertices", "13"}, "--worksheet takes trees on 4..12 vertices"},
        {{"--worksheet", "w.pdf", "--exercises", "0"}, "exercises must be 1..40, not '0'"},
        {{"--worksheet", "w.pdf", "--exercises", "41"}, "exercises must be 1..40, not '41'"},
        {{"--worksheet", "w.pdf", "--seed", "forty"}, "seed must be a whole number 0..18446744073709551615, not 'forty'"},
        {{"--worksheet", "w.pdf", "--seed", "-1"}, "not '-1'"},
        {{"--worksheet", "w.pdf", "--seed", "4.2"}, "not '4.2'"},
        {{"--worksheet", "w.pdf", "--seed", "18446744073709551616"}, "not '18446744073709551616'"},
        {{"--worksheet", "w.pdf", "--seed", ""}, "not ''"},
        {{"--worksheet", "w.pdf", "--scale", "2"}, "--worksheet makes its own pages, so not '--scale'"},
        {{"--dpi", "300", "--worksheet", "w.pdf"}, "so not '--dpi'"},
        {{"--worksheet", "w.pdf", "--out", "."}, "so not '--out'"},
        {{"--worksheet", "w.pdf", "--page", "1"}, "so not '--page'"},
        {{"--worksheet", "w.png"}, "--worksheet writes a .pdf picture, not 'w.png'"},
    };
    expect_bad_arguments(tool, dir, cases);
}

} // namespace
