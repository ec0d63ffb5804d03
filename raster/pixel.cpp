#include "raster.h"

__thread SDL_Surface *screen = nullptr;
