#include "drawing/colours.h"

#include "raster/raster.h"

#include <cstdio>

Uint32 white, black, palette[edge_colour_count];

bool read_channel(Uint32 mask, int &shift, int &bits)
{
    if (mask == 0)
        return false;
    for (shift = 0; !((mask >> shift) & 1); ++shift) {
    }
    const Uint64 run = static_cast<Uint64>(mask) >> shift;
    for (bits = 0; (run >> bits) & 1; ++bits) {
    }
    return (run >> bits) == 0;
}

// Classic SDL 1.2 cannot map onto channels wider than 8 bits (the 10-bit
// channels of a 30-bit screen): its arithmetic turns every colour into 0.
// There each 8-bit value is widened to the channel, 255 to all ones.
static bool wide_channels;
static int shifts[3], widths[3];

static Uint32 map_rgb(Uint8 r, Uint8 g, Uint8 b)
{
    if (!wide_channels)
        return SDL_MapRGB(screen->format, r, g, b);
    const Uint8 value[3] = {r, g, b};
    Uint32 pixel = screen->format->Amask;   // opaque, as SDL_MapRGB makes it
    for (int c = 0; c < 3; ++c) {
        const Uint64 top = (Uint64{1} << widths[c]) - 1;
        pixel |= static_cast<Uint32>(((value[c] * top + 127) / 255) << shifts[c]);
    }
    return pixel;
}

// Formats other than 32-bit direct colour with plain masks would draw a
// wrong picture; they are refused with a description of the format.
static bool format_is_usable()
{
    const SDL_PixelFormat *format = screen->format;
    const Uint32 masks[3] = {format->Rmask, format->Gmask, format->Bmask};
    bool usable = format->BitsPerPixel == 32 && !format->palette;
    wide_channels = false;
    for (int c = 0; c < 3 && usable; ++c) {
        usable = read_channel(masks[c], shifts[c], widths[c]);
        wide_channels = wide_channels || widths[c] > 8;
    }
    if (!usable)
        SDL_SetError("cannot map colours onto a %d-bit %s format with masks R %08x G %08x B %08x",
                     format->BitsPerPixel, format->palette ? "palette" : "direct colour",
                     static_cast<unsigned>(masks[0]), static_cast<unsigned>(masks[1]),
                     static_cast<unsigned>(masks[2]));
    return usable;
}

bool map_colours()
{
    if (!format_is_usable())
        return false;
    white = map_rgb(255, 255, 255);
    black = map_rgb(0, 0, 0);
    for (int k = 0; k < edge_colour_count; ++k)
        palette[k] = map_rgb(edge_colours[k].r, edge_colours[k].g, edge_colours[k].b);
    return true;
}
