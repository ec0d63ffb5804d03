#include "files/quote.h"

static bool printable(unsigned char c)
{
    return c >= ' ' && c <= '~';
}

static bool continuation(unsigned char c)
{
    return (c & 0xc0) == 0x80;
}

// The length of the valid UTF-8 character of two to four bytes at text[i]
// that is no C1 control (U+0080..U+009F); 0 for anything else. Overlong
// forms, surrogates and code points past U+10FFFF are not valid.
static size_t multibyte_length(const std::string &text, size_t i)
{
    const auto at = [&](size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0; };
    const unsigned char lead = at(0), second = at(1);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;   // the second byte's range
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        if (lead == 0xc2)
            low = 0xa0;   // C2 80..C2 9F are the C1 controls
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0)
            low = 0xa0;
        if (lead == 0xed)
            high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0)
            low = 0x90;
        if (lead == 0xf4)
            high = 0x8f;
    } else {
        return 0;
    }
    if (second < low || second > high)
        return 0;
    for (size_t k = 2; k < length; ++k)
        if (!continuation(at(k)))
            return 0;
    return length;
}

// Whether the byte at text[i] can be shown as it is, and how many bytes
// from there can: printable ASCII, or a whole valid multibyte character.
static size_t shown_length(const std::string &text, size_t i)
{
    if (printable(static_cast<unsigned char>(text[i])))
        return 1;
    return multibyte_length(text, i);
}

std::string quoted(const std::string &text, quoting how)
{
    bool plain = true;
    for (size_t i = 0; plain && i < text.size();) {
        const size_t length = shown_length(text, i);
        plain = length != 0;
        i += length;
    }
    if (plain && how == quoting::when_needed)
        return text;
    std::string shown = "'";
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        const unsigned char byte = static_cast<unsigned char>(c);
        static const char letters[] = "\aa\bb\tt\nn\vv\ff\rr\033e\\\\''";
        const char *letter = nullptr;
        for (const char *k = letters; *k != '\0'; k += 2)
            if (*k == c)
                letter = k + 1;
        const size_t length = shown_length(text, i);
        if (letter) {
            shown += '\\';
            shown += *letter;
            ++i;
        } else if (length != 0) {
            shown.append(text, i, length);
            i += length;
        } else {
            shown += '\\';
            shown += static_cast<char>('0' + (byte >> 6));
            shown += static_cast<char>('0' + ((byte >> 3) & 7));
            shown += static_cast<char>('0' + (byte & 7));
            ++i;
        }
    }
    return shown + "'";
}
