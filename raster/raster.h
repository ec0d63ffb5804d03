// Raster primitives: everything the program draws itself goes through these,
// into the surface `screen` points at (the window, or an off-screen surface).
// Each thread has its own `screen`, so that threads can draw side by side.
// It is __thread rather than thread_local: GCC's UBSan takes reads of an
// extern thread_local, made through its access function, for loads from a
// null pointer.
#pragma once

#include <SDL.h>

extern __thread SDL_Surface *screen;

// The fixed drawing area. Discs and circles clip to it; the line routines
// trust their callers to stay inside it.
constexpr int screen_width = 800;
constexpr int screen_height = 600;

// The 32-bit pixel at (x, y). Rows are addressed by pitch, not width, so
// padded surfaces work too. No bounds check.
inline Uint32 *pixel_at(int x, int y)
{
    Uint8 *row = static_cast<Uint8 *>(screen->pixels) + y * screen->pitch;
    return reinterpret_cast<Uint32 *>(row) + x;
}

// One pixel in the screen's own format; inline, since every drawn pixel
// comes through here.
inline void put_pixel(int x, int y, Uint32 colour)
{
    *pixel_at(x, y) = colour;
}

inline Uint32 get_pixel(int x, int y)
{
    return *pixel_at(x, y);
}

// True when (x, y) lies on the fixed 800x600 area; a negative x, taken as
// unsigned, is huge and so is rejected by the same compare.
inline bool on_screen(int x, int y)
{
    return static_cast<unsigned>(x) < static_cast<unsigned>(screen_width) &&
           y >= 0 && y < screen_height;
}

// An 800x600 surface in memory, in the window's 32-bit layout (0x00RRGGBB),
// for drawing without a display: `screen` points at it until it is closed.
// False, with SDL's error set, when it cannot be made.
bool open_off_screen();
// The same in a web canvas's byte order, red first and alpha last (the
// mapped colours opaque), so that a browser takes the pixels as they lie.
bool open_canvas_off_screen();
void close_off_screen();

// One-pixel line from (x0, y0) to (x1, y1) inclusive, 1 + max(|dx|, |dy|) pixels.
void draw_line(int x0, int y0, int x1, int y1, Uint32 colour);

// Filled disc and circle outline of radius r >= 0, clipped to the screen.
void fill_circle(int cx, int cy, int r, Uint32 colour);
void draw_circle(int cx, int cy, int r, Uint32 colour);

// Centre line plus perpendicular side strokes of length w on either side.
void draw_thick_line(int x0, int y0, int x1, int y1, int w, Uint32 colour);
