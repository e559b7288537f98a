/*
 * Talks to the X server over the connection SDL already holds for a window, once to read where the
 * window is and once to write the root properties a window manager would set. Both functions do
 * nothing on a window that is not on X11, and both use XSync so that earlier requests have been
 * handled before the caller goes on.
 */
#include "x_geometry.hpp"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace testsupport {

engine::WindowPlace x_geometry(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL fills the structure only if the caller has put its version in first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    Display* display = info.info.x11.display;
    XSync(display, False);
    XWindowAttributes a{};
    XGetWindowAttributes(display, info.info.x11.window, &a);
    int x = 0, y = 0;
    ::Window child = 0;
    // The attributes give a position relative to the parent window, so the window's own origin is
    // translated to root coordinates instead.
    XTranslateCoordinates(display, info.info.x11.window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
}

}  // namespace testsupport

namespace testsupport {

void announce_window_manager(SDL_Window* window, bool offers_fullscreen) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const ::Window root = DefaultRootWindow(display);
    const ::Window check = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    const Atom check_atom = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    for (::Window owner : {root, check})
        XChangeProperty(display, owner, check_atom, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&check), 1);
    // Without fullscreen another atom takes the second place, so the count of 2 below holds either
    // way.
    Atom supported[] = {
        XInternAtom(display, "_NET_WM_STATE", False),
        XInternAtom(display, offers_fullscreen ? "_NET_WM_STATE_FULLSCREEN" : "_NET_WM_NAME", False)};
    XChangeProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(supported), 2);
    XSync(display, False);
}

}  // namespace testsupport
