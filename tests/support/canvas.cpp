/*
 * Points the shared `screen` at a 32-bit surface, with or without padded rows, and turns what is
 * drawn there into coordinate sets that tests compare whole. The readers scan the full canvas
 * through get_pixel, so one must be open first.
 */
#include "canvas.h"

#include <stdexcept>

// SDL does not copy or free pixels handed to SDL_CreateRGBSurfaceFrom, so this buffer has to
// outlive the padded surface.
static std::vector<Uint8> padded_storage;

SDL_Surface *open_canvas(Uint32 background, int pitch_pad)
{
    // Closing comes first because the assign below may move the buffer under a surface still using
    // it.
    close_canvas();
    if (pitch_pad == 0) {
        open_off_screen();
    } else {
        // A pad of 16 gives 800 * 4 + 16 = 3216 bytes a row.
        const int pitch = screen_width * 4 + pitch_pad;
        padded_storage.assign(static_cast<size_t>(pitch) * screen_height, 0);
        screen = SDL_CreateRGBSurfaceFrom(padded_storage.data(), screen_width, screen_height, 32, pitch,
                                          0x00ff0000, 0x0000ff00, 0x000000ff, 0);
    }
    if (!screen)
        throw std::runtime_error(SDL_GetError());
    SDL_FillRect(screen, nullptr, background);
    return screen;
}

void close_canvas()
{
    close_off_screen();
}

static point_set select_pixels(bool (*keep)(Uint32, Uint32), Uint32 colour)
{
    point_set found;
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x)
            if (keep(get_pixel(x, y), colour))
                found.insert({x, y});
    return found;
}

point_set pixels_not(Uint32 background)
{
    return select_pixels([](Uint32 p, Uint32 c) { return p != c; }, background);
}

point_set pixels_of(Uint32 colour)
{
    return select_pixels([](Uint32 p, Uint32 c) { return p == c; }, colour);
}

point_set points_from_rows(const std::vector<std::string> &rows, char mark, int x0, int y0)
{
    point_set found;
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] == mark)
                found.insert({x0 + static_cast<int>(c), y0 + static_cast<int>(r)});
    return found;
}
