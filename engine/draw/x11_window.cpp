#include "engine/draw/x11_window.hpp"

#include <SDL.h>

#include <type_traits>

#ifdef QUORVEL_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#endif

namespace engine {

#ifdef QUORVEL_HAVE_X11
namespace {

// The calls, from the X library SDL itself loaded for its X driver: the game brings no library of its own for
// them, and where SDL runs on another driver there is no X window to place.
struct XCalls {
    decltype(&::XInternAtom) intern_atom = nullptr;
    decltype(&::XGetWindowProperty) get_window_property = nullptr;
    decltype(&::XFree) free = nullptr;
    decltype(&::XMoveResizeWindow) move_resize_window = nullptr;
    decltype(&::XRaiseWindow) raise_window = nullptr;
    decltype(&::XFlush) flush = nullptr;
    decltype(&::XSync) sync = nullptr;
    decltype(&::XSetErrorHandler) set_error_handler = nullptr;

    static const XCalls* get() {
        static const XCalls calls = [] {
            XCalls c;
            void* library = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
            if (!library) return c;
            auto take = [library](auto& slot, const char* name) {
                slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(::dlsym(library, name));
            };
            take(c.intern_atom, "XInternAtom");
            take(c.get_window_property, "XGetWindowProperty");
            take(c.free, "XFree");
            take(c.move_resize_window, "XMoveResizeWindow");
            take(c.raise_window, "XRaiseWindow");
            take(c.flush, "XFlush");
            take(c.sync, "XSync");
            take(c.set_error_handler, "XSetErrorHandler");
            return c;
        }();
        const bool complete = calls.intern_atom && calls.get_window_property && calls.free &&
                              calls.move_resize_window && calls.raise_window && calls.flush && calls.sync &&
                              calls.set_error_handler;
        return complete ? &calls : nullptr;
    }
};

struct XWindow {
    const XCalls* x = nullptr;
    Display* display = nullptr;
    ::Window window = 0;
};

XWindow x_window_of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    const XCalls* calls = XCalls::get();
    if (!calls) return {};
    return {calls, info.info.x11.display, info.info.x11.window};
}

// The atoms a window property of `owner` lists (a window manager's _NET_SUPPORTED, say).
bool lists_atom(const XCalls& x, Display* display, ::Window owner, Atom property, Atom type, Atom wanted) {
    Atom actual_type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    if (x.get_window_property(display, owner, property, 0, 4096, False, type, &actual_type, &format, &count,
                              &left, &data) != Success)
        return false;
    bool found = false;
    if (data && actual_type == type && format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);  // 32-bit items arrive as longs
        for (unsigned long i = 0; i < count && !found; ++i) found = items[i] == wanted;
    }
    if (data) x.free(data);
    return found;
}

// The window a running manager names on the root window, checked to name itself too (a manager that died
// leaves a stale id behind); 0 when none runs.
::Window manager_check_window(const XCalls& x, Display* display) {
    const Atom check = x.intern_atom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const ::Window root = DefaultRootWindow(display);
    auto named_by = [&](::Window owner) -> ::Window {
        Atom actual_type = 0;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        ::Window named = 0;
        if (x.get_window_property(display, owner, check, 0, 1, False, XA_WINDOW, &actual_type, &format,
                                  &count, &left, &data) == Success &&
            data && actual_type == XA_WINDOW && format == 32 && count == 1)
            named = static_cast<::Window>(*reinterpret_cast<const unsigned long*>(data));
        if (data) x.free(data);
        return named;
    };
    const ::Window named = named_by(root);
    return named != 0 && named_by(named) == named ? named : 0;
}

}  // namespace

bool X11Window::placed_by_hand(SDL_Window* window) {
    const XWindow x = x_window_of(window);
    if (!x.display) return false;
    // The window a dead manager left named is gone, and asking about it is an X error, which by default ends
    // the process: errors are ignored while asking.
    const auto previous = x.x->set_error_handler([](Display*, XErrorEvent*) { return 0; });
    bool by_hand = manager_check_window(*x.x, x.display) == 0;
    if (!by_hand) {
        const Atom supported = x.x->intern_atom(x.display, "_NET_SUPPORTED", False);
        const Atom fullscreen = x.x->intern_atom(x.display, "_NET_WM_STATE_FULLSCREEN", False);
        by_hand = !lists_atom(*x.x, x.display, DefaultRootWindow(x.display), supported, XA_ATOM, fullscreen);
    }
    x.x->sync(x.display, False);
    x.x->set_error_handler(previous);
    return by_hand;
}

void X11Window::place(SDL_Window* window, const WindowPlace& area) {
    const XWindow x = x_window_of(window);
    if (!x.display || area.w <= 0 || area.h <= 0) return;
    x.x->move_resize_window(x.display, x.window, area.x, area.y, static_cast<unsigned>(area.w),
                            static_cast<unsigned>(area.h));
    x.x->raise_window(x.display, x.window);
    x.x->flush(x.display);
}
#else
bool X11Window::placed_by_hand(SDL_Window*) {
    return false;
}

void X11Window::place(SDL_Window*, const WindowPlace&) {}
#endif

}  // namespace engine
