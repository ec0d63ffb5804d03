// The front end's wait for the user, and what its display needs before SDL
// opens it. Each platform has its own file: the desktop's sleeps on the X
// connection (x11_wait.cpp), the browser's on the page's events
// (web/wait_for_key.cpp).
#pragma once

// Called before SDL_Init. SDL checks the X display with a connection it
// closes at once and then opens its own; a server that resets when its last
// client leaves is gone in between. So the desktop holds a connection of its
// own over that gap, until prepare_wait_for_key.
void hold_display();

// Called once, after the video mode is set and before the first wait; lets
// go of the connection hold_display made.
void prepare_wait_for_key();

// Returns true once a key is pressed or the window is asked to close; every
// other event is read and dropped. False after reporting a failure.
bool wait_for_key();
