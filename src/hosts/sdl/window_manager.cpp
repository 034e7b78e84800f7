#include "hosts/sdl/window_manager.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace kuku {

namespace {

// The window that a window manager names on the root window, as the desktop standard asks
// of every such manager; None when there is none.
Window SupportingWindow(Display* display, Window window) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return None;
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  Window named = None;
  if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &items,
                         &left, &data) == Success &&
      type == XA_WINDOW && format == 32 && items == 1 && data != nullptr) {
    named = *reinterpret_cast<Window*>(data);
  }
  if (data != nullptr) XFree(data);
  return named;
}

}  // namespace

bool HasWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return true;
  }
  Display* display = info.info.x11.display;
  const Window named = SupportingWindow(display, DefaultRootWindow(display));
  // A manager that has gone leaves its name behind; its own window names itself.
  return named != None && SupportingWindow(display, named) == named;
}

}  // namespace kuku
