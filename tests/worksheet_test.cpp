// The worksheet as a teacher prints it: made by the tool, read back with
// poppler's tools. The same arguments give the same bytes, the exercises
// are half decoding and half encoding, and the answer key's steps are the
// explanation's for each of them.
#include "export_folder.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <cctype>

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

// "N. rest": N, with the rest in `rest`; 0 when the line is not numbered.
int numbered(const std::string &line, std::string &rest)
{
    size_t k = 0;
    while (k < line.size() && std::isdigit(static_cast<unsigned char>(line[k])))
        ++k;
    if (k == 0 || k > 4 || line.compare(k, 2, ". ") != 0)
        return 0;
    rest = line.substr(k + 2);
    return std::stoi(line.substr(0, k));
}

// `text` is `head`, one or more of the characters `allowed`, then `tail`;
// those characters in `inside`.
bool shaped(const std::string &text, const std::string &head, const char *allowed, const std::string &tail,
            std::string &inside)
{
    if (text.size() <= head.size() + tail.size() || text.compare(0, head.size(), head) != 0 ||
        text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    inside = text.substr(head.size(), text.size() - head.size() - tail.size());
    return inside.find_first_not_of(allowed) == std::string::npos;
}

// An answer's heading, "N. Decode (S)" or "N. Encode the tree E": N, which
// of the two, and the sequence S or the edges E.
struct heading {
    int number = 0;
    bool decode = false;
    std::string tree;
};
bool answer_heading(const std::string &line, heading &h)
{
    std::string rest;
    h.number = numbered(line, rest);
    if (!h.number)
        return false;
    h.decode = shaped(rest, "Decode (", "0123456789, ", ")", h.tree);
    return h.decode || shaped(rest, "Encode the tree ", "0123456789- ", "", h.tree);
}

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
    int decoding = 0, encoding = 0;
    for (const std::string &line : lines_of(sheet)) {
        std::string rest, sequence;
        if (!numbered(line, rest))
            continue;
        decoding += shaped(rest, "Decode (", "0123456789, ", ")", sequence);
        encoding += rest == "Encode this tree";
    }
    EXPECT_EQ(decoding, 4);
    EXPECT_EQ(encoding, 4);
    EXPECT_NE(sheet.find("--seed 42"), std::string::npos);

    // Each answer: its heading names the tree, its steps follow to the next heading.
    std::vector<std::string> lines = lines_of(answers);
    int answered = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
        heading h, next;
        if (!answer_heading(lines[k], h))
            continue;
        ++answered;
        SCOPED_TRACE(lines[k]);
        std::string shown;
        for (size_t j = k + 1; j < lines.size() && !answer_heading(lines[j], next); ++j)
            shown += lines[j] + "\n";
        const bool decode = h.decode;
        const program_result explained = run_program(tool, {decode ? "--explain" : "--explain-edges", h.tree, "-"}, dir);
        ASSERT_EQ(explained.status, 0) << explained.err;
        const std::vector<std::string> expected = step_lines(explained.out);
        EXPECT_EQ(expected.size(), 6u);
        EXPECT_EQ(step_lines(shown), expected);
        EXPECT_EQ(h.number, answered);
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
    const size_t at = drawn.find("Seed ");
    ASSERT_NE(at, std::string::npos) << drawn;
    const std::string seed = drawn.substr(at + 5, drawn.find(": ", at) - (at + 5));
    ASSERT_TRUE(!seed.empty() && seed.find_first_not_of("0123456789") == std::string::npos) << drawn;
    const std::string again = made({"--worksheet", "d.pdf", "--vertices", "12", "--exercises", "3", "--seed", seed},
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
