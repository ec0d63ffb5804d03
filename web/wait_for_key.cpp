// The browser's wait for a key. The program sleeps (through Asyncify) until
// the page delivers an event, so a waiting page costs no CPU, then reads
// SDL's queue as the desktop does.
#include "window/wait.h"

#include <SDL.h>
#include <emscripten.h>

// Emscripten's SDL queues every auto-repeat keydown, where the desktop's SDL
// (key repeat off) reports a held key once: a capture-phase listener drops
// the repeats before SDL sees them. The Next page button presses a key, so
// that SDL queues it and the wait takes it like any other; a key that lands
// on the focused button does not click it, as SDL cancels every keydown's
// default action.
EM_JS(void, prepare_page_events, (), {
    window.addEventListener('keydown', function(event) {
        if (event.repeat) {
            event.stopImmediatePropagation();
            event.preventDefault();
        }
    }, true);
    var button = document.getElementById('next-page');
    if (button)
        button.addEventListener('click', function() {
            document.dispatchEvent(new KeyboardEvent('keydown', {bubbles: true, key: 'Enter', code: 'Enter'}));
        });
});

// The browser's display is the page's canvas, there from the start.
void hold_display() {}

// Resolves on the next event of any kind SDL queues. The listeners sit on the
// window in the bubble phase, so SDL's own (on the document and the canvas)
// have queued the event before the program wakes to read it. Waking on mouse
// and focus events too keeps SDL's queue drained: it drops new events once
// it holds ten thousand, which would lose the key that ends the wait.
EM_ASYNC_JS(void, sleep_until_page_event, (), {
    await new Promise(function(resolve) {
        var done = new AbortController();
        ['keydown', 'keyup', 'mousedown', 'mouseup', 'mousemove', 'wheel', 'touchstart', 'touchmove',
         'touchend', 'focus', 'blur', 'visibilitychange'].forEach(function(type) {
            window.addEventListener(type, function() {
                done.abort();
                resolve();
            }, {signal: done.signal});
        });
    });
});

void prepare_wait_for_key()
{
    prepare_page_events();
}

bool wait_for_key()
{
    SDL_Event event;
    for (;;) {
        while (SDL_PollEvent(&event))
            if (event.type == SDL_KEYDOWN || event.type == SDL_QUIT)
                return true;
        sleep_until_page_event();
    }
}
