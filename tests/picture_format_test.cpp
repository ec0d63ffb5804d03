// The one rule by which a file's name chooses a picture's format.
#include "formats/picture_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

const picture_formats png_only = {picture_format::png};
const picture_formats all_three = {picture_format::png, picture_format::svg, picture_format::pdf};
const picture_formats png_and_pdf = {picture_format::png, picture_format::pdf};

TEST(PictureFormatTest, TheNameChoosesAmongWhatThePictureOffers)
{
    // A FIFO, a plain file and a folder, each named without an ending.
    char folder_name[] = "/tmp/picture_format_test.XXXXXX";
    ASSERT_NE(mkdtemp(folder_name), nullptr);
    const std::string folder = folder_name;
    std::filesystem::create_directory(folder + "/x.png");
    ASSERT_EQ(mkfifo((folder + "/x.png/fifo").c_str(), 0600), 0);
    std::ofstream(folder + "/x.png/plain") << "a plain file";
    const struct {
        std::string path;
        const picture_formats &offered;
        bool taken;
        picture_format format;
    } cases[] = {
        {"a.png", all_three, true, picture_format::png},
        {"a.svg", all_three, true, picture_format::svg},
        {"dir/A.PDF", all_three, true, picture_format::pdf},
        {"a.tar.Svg", all_three, true, picture_format::svg},
        {".png", all_three, true, picture_format::png},
        {"a.pdf", png_and_pdf, true, picture_format::pdf},
        {"a.svg", png_and_pdf, false, picture_format::png},
        {"a.png", png_only, true, picture_format::png},
        {"a.svg", png_only, false, picture_format::png},
        {"a.bmp", png_only, false, picture_format::png},
        {"a.", png_only, false, picture_format::png},
        {"a.png.bak", all_three, false, picture_format::png},
        {"a.pngx", all_three, false, picture_format::png},
        // No ending: only a picture of one format has nothing to choose.
        {"-", png_only, true, picture_format::png},
        {"/dev/stdout", png_only, true, picture_format::png},
        {folder + "/x.png/fifo", png_only, true, picture_format::png},
        {"/tmp", png_only, true, picture_format::png},   // a folder: the write says why not
        // A plain file, or one yet to be made, is named for its format.
        {folder + "/x.png/plain", png_only, false, picture_format::png},
        {"noext", png_only, false, picture_format::png},
        {"-", all_three, false, picture_format::png},
        {folder + "/x.png/fifo", all_three, false, picture_format::png},
        {"", all_three, false, picture_format::png},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        // A value no case expects, so that a format left unset shows.
        picture_format format = c.taken && c.format == picture_format::png ? picture_format::svg : picture_format::png;
        const picture_format before = format;
        EXPECT_EQ(picture_format_named(c.path, c.offered, format), c.taken);
        EXPECT_EQ(format, c.taken ? c.format : before);
    }
    std::filesystem::remove_all(folder);
}

TEST(PictureFormatTest, EndingsAreListedForMessages)
{
    EXPECT_EQ(picture_endings(png_only), ".png");
    EXPECT_EQ(picture_endings(png_and_pdf), ".png or .pdf");
    EXPECT_EQ(picture_endings(all_three), ".png, .svg or .pdf");
}

} // namespace
