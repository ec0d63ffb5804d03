#include "raster.h"

thread_local SDL_Surface *screen = nullptr;
