/*
 * Holds each thread's drawing surface pointer, null until that thread sets it.
 */
#include "raster/raster.h"

__thread SDL_Surface *screen = nullptr;
