/*
 * Finds the picture format a path asks for, and spells the endings out for messages. ending_of
 * holds the one spelling of each extension, which picture_format_of compares against and
 * picture_endings prints, so the two agree. picture_format_named adds the limits of what the
 * picture offers.
 */
#include "formats/picture_format.h"

#include <algorithm>
#include <cctype>
#include <sys/stat.h>

static const char *ending_of(picture_format format)
{
    switch (format) {
    case picture_format::png:
        return ".png";
    case picture_format::svg:
        return ".svg";
    case picture_format::pdf:
        return ".pdf";
    }
    return "";
}

// Whether the last part of the path has a dot in it.
static bool has_ending(const std::string &path)
{
    const size_t dot = path.rfind('.');
    // A slash after the last dot puts that dot in a folder's name: "out.d/tree" has no ending.
    return dot != std::string::npos && path.find('/', dot) == std::string::npos;
}

bool picture_format_of(const std::string &path, picture_format &format)
{
    if (!has_ending(path))
        return false;
    std::string extension = path.substr(path.rfind('.'));
    for (char &c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const picture_format known : {picture_format::png, picture_format::svg, picture_format::pdf})
        if (extension == ending_of(known)) {
            format = known;
            return true;
        }
    return false;
}

bool picture_format_named(const std::string &path, const picture_formats &offered, picture_format &format)
{
    if (!has_ending(path)) {
        // A plain file is named for what it holds; standard output, a link
        // (/dev/stdout), a FIFO or a device has no name to choose by.
        struct stat about {};
        // lstat looks at the link itself, so even a link to a plain file counts as not plain; a
        // path that doesn't exist is refused.
        const bool not_plain = path == "-" || (lstat(path.c_str(), &about) == 0 && !S_ISREG(about.st_mode));
        if (offered.size() != 1 || !not_plain)
            return false;
        format = offered[0];
        return true;
    }
    // Held apart so that `format` stays unchanged when the ending isn't offered.
    picture_format named;
    if (!picture_format_of(path, named) || std::find(offered.begin(), offered.end(), named) == offered.end())
        return false;
    format = named;
    return true;
}

std::string picture_endings(const picture_formats &offered)
{
    std::string text;
    for (size_t k = 0; k < offered.size(); ++k) {
        if (k > 0)
            text += k + 1 == offered.size() ? " or " : ", ";
        text += ending_of(offered[k]);
    }
    return text;
}
