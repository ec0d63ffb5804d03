// The few SDL calls the raster layer and the colour mapping make, for the
// browser: surfaces in plain memory, so that the explorer links no
// Emscripten SDL (which makes every surface a hidden canvas, copies it out
// and back on each lock, and maps colours in canvas byte order whatever the
// masks say).
#include "drawing/colours.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {
struct memory_surface {
    SDL_Surface surface;
    SDL_PixelFormat format;
};
char error_text[256] = "";

// Where a mask's lowest bit sits and how many bits short of 8 it is, as
// SDL 1.2 keeps a channel.
void read_mask(Uint32 mask, Uint8 &shift, Uint8 &loss)
{
    int at = 0, bits = 0;
    if (!read_channel(mask, at, bits))
        at = bits = 0;
    shift = static_cast<Uint8>(at);
    loss = static_cast<Uint8>(bits >= 8 ? 0 : 8 - bits);
}
} // namespace

extern "C" {

void SDL_SetError(const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    vsnprintf(error_text, sizeof error_text, fmt, args);
    va_end(args);
}

const char *SDL_GetError(void)
{
    return error_text;
}

// 32 bits a pixel only: the one depth the gallery draws on.
SDL_Surface *SDL_CreateRGBSurface(Uint32 flags, int width, int height, int depth, Uint32 Rmask, Uint32 Gmask,
                                  Uint32 Bmask, Uint32 Amask)
{
    if (depth != 32 || width <= 0 || height <= 0) {
        SDL_SetError("only 32-bit surfaces are made here, not %d bits %dx%d", depth, width, height);
        return nullptr;
    }
    memory_surface *made = static_cast<memory_surface *>(calloc(1, sizeof(memory_surface)));
    void *pixels = calloc(static_cast<size_t>(width) * height, 4);
    if (!made || !pixels) {
        free(made);
        free(pixels);
        SDL_SetError("out of memory for a %dx%d surface", width, height);
        return nullptr;
    }
    SDL_PixelFormat &format = made->format;
    format.BitsPerPixel = 32;
    format.BytesPerPixel = 4;
    format.Rmask = Rmask;
    format.Gmask = Gmask;
    format.Bmask = Bmask;
    format.Amask = Amask;
    read_mask(Rmask, format.Rshift, format.Rloss);
    read_mask(Gmask, format.Gshift, format.Gloss);
    read_mask(Bmask, format.Bshift, format.Bloss);
    read_mask(Amask, format.Ashift, format.Aloss);
    SDL_Surface &surface = made->surface;
    surface.flags = flags;
    surface.format = &format;
    surface.w = width;
    surface.h = height;
    surface.pitch = width * 4;
    surface.pixels = pixels;
    surface.clip_rect = {0, 0, width, height};
    surface.refcount = 1;
    return &surface;
}

void SDL_FreeSurface(SDL_Surface *surface)
{
    if (!surface)
        return;
    free(surface->pixels);
    // The surface is the first member of the block it was made in.
    free(reinterpret_cast<memory_surface *>(surface));
}

// Memory needs no lock.
int SDL_LockSurface(SDL_Surface *)
{
    return 0;
}

void SDL_UnlockSurface(SDL_Surface *)
{
}

int SDL_FillRect(SDL_Surface *dst, const SDL_Rect *rect, Uint32 color)
{
    int x0 = 0, y0 = 0, x1 = dst->w, y1 = dst->h;
    if (rect) {
        x0 = rect->x < 0 ? 0 : rect->x;
        y0 = rect->y < 0 ? 0 : rect->y;
        x1 = rect->x + rect->w > dst->w ? dst->w : rect->x + rect->w;
        y1 = rect->y + rect->h > dst->h ? dst->h : rect->y + rect->h;
    }
    // Locals: a pixel store could alias the surface's fields.
    Uint8 *const pixels = static_cast<Uint8 *>(dst->pixels);
    const int pitch = dst->pitch;
    for (int y = y0; y < y1; ++y) {
        Uint32 *const row = reinterpret_cast<Uint32 *>(pixels + y * pitch);
        for (int x = x0; x < x1; ++x)
            row[x] = color;
    }
    return 0;
}

// As SDL 1.2 maps onto direct colour: each channel cut to its bits, shifted
// into place, alpha all ones.
Uint32 SDL_MapRGB(const SDL_PixelFormat *format, Uint8 r, Uint8 g, Uint8 b)
{
    return (static_cast<Uint32>(r >> format->Rloss) << format->Rshift) |
           (static_cast<Uint32>(g >> format->Gloss) << format->Gshift) |
           (static_cast<Uint32>(b >> format->Bloss) << format->Bshift) | format->Amask;
}

// Each channel widened back to 8 bits as SDL 1.2 does it, its top bits
// repeated into the low bits it lost; 8-bit channels come back unchanged.
static Uint8 widen(Uint32 pixel, Uint32 mask, Uint8 shift, Uint8 loss)
{
    const Uint32 v = (pixel & mask) >> shift;
    const int refill = 8 - 2 * loss;
    return static_cast<Uint8>((v << loss) + (loss > 0 && refill > 0 ? v >> refill : 0));
}

void SDL_GetRGB(Uint32 pixel, const SDL_PixelFormat *format, Uint8 *r, Uint8 *g, Uint8 *b)
{
    *r = widen(pixel, format->Rmask, format->Rshift, format->Rloss);
    *g = widen(pixel, format->Gmask, format->Gshift, format->Gloss);
    *b = widen(pixel, format->Bmask, format->Bshift, format->Bloss);
}

} // extern "C"
