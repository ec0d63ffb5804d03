#include "raster.h"

SDL_Surface *screen = nullptr;
