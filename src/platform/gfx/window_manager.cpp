/*
 * Asks the X server whether a window manager has announced itself, and answers true wherever that
 * question does not apply.
 */
#include "platform/gfx/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(QUIZROOM_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

bool HasWindowManager(SDL_Window* window) {
#if defined(QUIZROOM_HAVE_X11)
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // A running window manager names its check window on the root window (EWMH).
    ::Display* x = info.info.x11.display;
    // True means the atom is only looked up, not created; if it does not exist, no client has set
    // the property.
    Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool managed = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                      &after, &data) == Success &&
                   data && count == 1;
    // Xlib allocated the data, so it must be released with XFree.
    if (data) XFree(data);
    return managed;
#else
    (void)window;
    return true;
#endif
}
