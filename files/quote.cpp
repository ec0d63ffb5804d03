#include "files/quote.h"

static bool printable(unsigned char c)
{
    return c >= ' ' && c <= '~';
}

std::string quoted(const std::string &text, quoting how)
{
    bool plain = true;
    for (const char c : text)
        plain = plain && printable(static_cast<unsigned char>(c));
    if (plain && how == quoting::when_needed)
        return text;
    std::string shown = "'";
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        static const char letters[] = "\aa\bb\tt\nn\vv\ff\rr\033e\\\\''";
        const char *letter = nullptr;
        for (const char *k = letters; *k != '\0'; k += 2)
            if (*k == c)
                letter = k + 1;
        if (letter) {
            shown += '\\';
            shown += *letter;
        } else if (printable(byte)) {
            shown += c;
        } else {
            shown += '\\';
            shown += static_cast<char>('0' + (byte >> 6));
            shown += static_cast<char>('0' + ((byte >> 3) & 7));
            shown += static_cast<char>('0' + (byte & 7));
        }
    }
    return shown + "'";
}
