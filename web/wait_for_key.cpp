// The browser's platform for the window program: its wait for a key, which
// sleeps (through Asyncify) until the page delivers an event, so a waiting
// page costs no CPU, then reads SDL's queue as the desktop does.
#include "window/wait.h"

#include "drawing/page.h"
#include "explorer/json.h"
#include "trees/grid.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <string>

// Emscripten's SDL queues every auto-repeat keydown, where the desktop's SDL
// (key repeat off) reports a held key once: a capture-phase listener drops
// the repeats before SDL sees them. SDL also cancels the default action of
// every key and of every wheel and touch over the canvas, which would take
// the browser from its user; the keys and gestures that are the browser's
// (moving the focus, shortcuts with Ctrl, Alt or Meta, a lone modifier, the
// function keys such as F5 and F11, a key on a focused link, scrolling and zooming) are stopped on their way to
// SDL instead, left uncancelled, and turn no page. The Next page button
// presses a key, so that SDL queues it and the wait takes it like any other;
// a key that lands on the focused button does not click it, as SDL cancels
// the keydown's default action.
EM_JS(void, prepare_page_events, (), {
    var modifiers = ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'Super', 'Hyper', 'Fn', 'FnLock',
                     'CapsLock', 'NumLock', 'ScrollLock', 'Symbol', 'SymbolLock'];
    // Keys turn pages only while the picture or its Next page button has the
    // focus; elsewhere Space, the arrows and the page keys scroll as on any
    // page. The button's own presses are the page's, not the keyboard's.
    function elsewhere(event) {
        var at = document.activeElement;
        return event.isTrusted && at !== Module.canvas && !(at && at.id === 'next-page');
    }
    function belongs_to_browser(event) {
        return elsewhere(event) || event.ctrlKey || event.altKey || event.metaKey || event.key === 'Tab' ||
               modifiers.indexOf(event.key) >= 0 || /^F[0-9]+$/.test(event.key) ||
               (event.target instanceof Element && event.target.closest('a[href]') !== null);
    }
    ['keydown', 'keyup', 'keypress'].forEach(function(type) {
        window.addEventListener(type, function(event) {
            if (belongs_to_browser(event))
                event.stopImmediatePropagation();
            else if (type === 'keydown' && event.repeat) {
                event.stopImmediatePropagation();
                event.preventDefault();
            }
        }, true);
    });
    // The gallery reads no wheel or touch; SDL's listeners sit on the canvas.
    ['wheel', 'mousewheel', 'DOMMouseScroll', 'touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(
        function(type) {
            window.addEventListener(type, function(event) { event.stopImmediatePropagation(); },
                                    {capture: true, passive: true});
        });
    var button = document.getElementById('next-page');
    if (button)
        button.addEventListener('click', function() {
            document.dispatchEvent(new KeyboardEvent('keydown', {bubbles: true, key: 'Enter', code: 'Enter'}));
        });
});

// The browser's display is the page's canvas, there from the start.
void hold_display() {}

// Without a canvas, or with a browser SDL cannot draw in, only SDL knows why.
void report_no_display()
{
    fprintf(stderr, "tree-gallery: SDL_Init failed: %s\n", SDL_GetError());
}

// Resolves on the next event of any kind SDL queues. The listeners sit on the
// window in the bubble phase, so SDL's own (on the document and the canvas)
// have queued the event before the program wakes to read it. Waking on mouse
// and focus events too keeps SDL's queue drained: it drops new events once
// it holds ten thousand, which would lose the key that ends the wait.
EM_ASYNC_JS(void, sleep_until_page_event, (), {
    await new Promise(function(resolve) {
        var done = new AbortController();
        ['keydown', 'keyup', 'mousedown', 'mouseup', 'mousemove', 'focus', 'blur',
         'visibilitychange'].forEach(function(type) {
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

EM_JS(void, read_caption, (char *out, int room), { stringToUTF8(document.title, out, room); });

// What the page says about the page shown, from the caption the program
// set: {"page", "pages", "label", "status"}, or {} for another caption. The
// page numbers and counts come from the gallery's own rules, not the page's.
// Called while the program waits, so it takes no argument (a call with one
// would be taken for an asynchronous one).
extern "C" EMSCRIPTEN_KEEPALIVE const char *gallery_said()
{
    static std::string said;
    char caption[256];
    read_caption(caption, sizeof caption);
    said = "{}";
    for (int page = 1; page <= page_total; ++page) {
        if (page_title(page) != caption)
            continue;
        const int first = (page - 1) * page_cells;
        const int last = (page * page_cells < tree_total ? page * page_cells : tree_total) - 1;
        const std::string label = "Page " + std::to_string(page) + " of " + std::to_string(page_total) +
                                  ": the trees " + std::to_string(first) + " to " + std::to_string(last) +
                                  ", each six dots on a small hexagon joined by edges coloured by its number of "
                                  "leaves, " + std::to_string(page_columns) + " to a row";
        const std::string status = page_title(page) + " shown. " +
                                   (page < page_total ? "A key or the Next page button turns the page."
                                                      : "A key or the Next page button ends the gallery.");
        said = "{" + json_member("page", page) + "," + json_member("pages", page_total) + "," +
               json_text_member("label", label) + "," + json_text_member("status", status) + "}";
    }
    return said.c_str();
}
