// Finding, reading and driving the program's window, through Xlib and XTest.
#include "driver.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstring>

// Gives the drivers their eyes and hands on the program's window, all through one shared X
// connection. That connection must be opened before any other call here and is unusable again once
// closed. Windows are found by process id or class, then read back as a caption and an RGB image.
// Input goes the other way: keys, motion and clicks are faked at the server and land wherever
// focus and pointer are, while a close request is sent to a given window.
Display *display = nullptr;

// A window that vanishes between two requests is normal here (the program
// may end at any time); it must not end the test through Xlib's default exit.
static int ignore_error(Display *, XErrorEvent *)
{
    return 0;
}

void open_display(const std::string &name)
{
    display = XOpenDisplay(name.c_str());
    if (!display)
        fail("cannot open the test's X display " + name);
    // With errors swallowed here, a failed request shows only in its return value, so the readers
    // below check theirs and hand back 0, false or something empty.
    XSetErrorHandler(ignore_error);
    int event_base, error_base, major, minor;
    if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor))
        fail("the X server has no XTEST extension");
    // A held key must not repeat into extra page turns.
    XAutoRepeatOff(display);
    XSync(display, False);
}

void close_display()
{
    // run_driver stops everything itself and again through atexit, so a second call, or one before
    // any display was opened, must do nothing.
    if (display)
        XCloseDisplay(display);
    display = nullptr;
}

static bool window_pid(Window window, unsigned long &pid)
{
    const Atom net_wm_pid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    // Xlib hands over 32-bit property items as an array of long, whatever the size of long, which
    // is why the value is read as unsigned long.
    const bool found = XGetWindowProperty(display, window, net_wm_pid, 0, 1, False, XA_CARDINAL, &type,
                                          &format, &count, &after, &data) == Success &&
                       data && format == 32 && count == 1;
    if (found)
        pid = *reinterpret_cast<unsigned long *>(data);
    if (data)
        XFree(data);
    return found;
}

static bool has_gallery_class(Window window)
{
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint))
        return false;
    const bool match = (hint.res_name && strcmp(hint.res_name, "tree-gallery") == 0) ||
                       (hint.res_class && strcmp(hint.res_class, "tree-gallery") == 0);
    XFree(hint.res_name);
    XFree(hint.res_class);
    return match;
}

// Looks only at direct children of the root window and returns 0 when none fits, which callers
// take as a sign to try again.
Window find_program_window(pid_t pid)
{
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        // The class is the fallback for a program run behind a wrapper, where the started process
        // need not own the window. The owner is read only after window_pid has set it.
        unsigned long owner;
        if ((window_pid(children[i], owner) && owner == static_cast<unsigned long>(pid)) ||
            has_gallery_class(children[i]))
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

// The length of 256 counts 32-bit units, so up to 1024 bytes are read. A vanished window gives an
// empty caption, which matches no page.
std::string window_caption(Window window)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    std::string caption;
    if (XGetWindowProperty(display, window, XA_WM_NAME, 0, 256, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success && data && format == 8)
        caption.assign(reinterpret_cast<char *>(data), count);
    if (data)
        XFree(data);
    return caption;
}

bool window_takes_close_requests(Window window)
{
    const Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    Atom *protocols = nullptr;
    int count = 0;
    bool found = false;
    if (XGetWMProtocols(display, window, &protocols, &count)) {
        for (int i = 0; i < count; ++i)
            found = found || protocols[i] == delete_window;
        XFree(protocols);
    }
    return found;
}

void move_pointer(Window window, int x, int y)
{
    int root_x, root_y;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &root_x, &root_y, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), root_x, root_y, CurrentTime);
    XFlush(display);
}

void shake_pointer(Window window, int moves)
{
    int root_x, root_y;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &root_x, &root_y, &child);
    for (int i = 0; i < moves; ++i) {
        // Diagonal sweeps to and fro: every motion lands on a new spot.
        const int k = i % 798;
        // Steps climb from 0 to 399, then fall from 398 to 1 before the next round starts at 0, so
        // neighbouring moves always differ, even at the turns.
        const int step = k < 400 ? k : 798 - k;
        XTestFakeMotionEvent(display, DefaultScreen(display), root_x + 200 + step, root_y + 100 + step,
                             CurrentTime);
    }
    XSync(display, False);
}

void enter_window(Window window)
{
    move_pointer(window, 400, 300);
    // Faked keys go to the window with the focus, so it is set explicitly. The window must be
    // viewable by then, or the server refuses the request.
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
}

static void key_event(unsigned long keysym, bool down)
{
    // A key code carries no modifiers: a keysym that needs Shift would arrive as the key's
    // unshifted symbol.
    const KeyCode code = XKeysymToKeycode(display, keysym);
    if (code == 0)
        fail("no key code for keysym " + std::to_string(keysym));
    XTestFakeKeyEvent(display, code, down, CurrentTime);
    XFlush(display);
}

void key_down(unsigned long keysym)
{
    key_event(keysym, true);
}

void key_up(unsigned long keysym)
{
    key_event(keysym, false);
}

void press_key(unsigned long keysym)
{
    key_down(keysym);
    key_up(keysym);
}

void click(unsigned button)
{
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XFlush(display);
}

void send_close_request(Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, the server delivers the message to the client that created the
    // window.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// Channel value 0..255 of a pixel under a contiguous mask such as 0xff0000,
// rounded, so the 10-bit channels of a 30-bit screen read back as drawn.
static unsigned char channel(unsigned long pixel, unsigned long mask)
{
    // An empty mask has no lowest set bit, so the loop below would never end.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    const unsigned long top = mask >> shift;
    // Adding half of top rounds to nearest: 514 in a 10-bit channel gives (514 * 255 + 511) / 1023
    // = 128.
    return static_cast<unsigned char>((((pixel & mask) >> shift) * 255 + top / 2) / top);
}

// Returns an image with empty rgb when the window is gone or unmapped; wait_for_page relies on
// that to search for the window anew.
rgb_image capture_window(Window window)
{
    rgb_image image;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return image;
    XImage *grab = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    // The window can still vanish after its attributes were read, so the grab needs its own check.
    if (!grab)
        return image;
    image.width = grab->width;
    image.height = grab->height;
    image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
    unsigned char *out = image.rgb.data();
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned long pixel = XGetPixel(grab, x, y);
            *out++ = channel(pixel, grab->red_mask);
            *out++ = channel(pixel, grab->green_mask);
            *out++ = channel(pixel, grab->blue_mask);
        }
    XDestroyImage(grab);
    return image;
}
