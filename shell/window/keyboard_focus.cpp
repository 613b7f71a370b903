// The keyboard handed between windows of the display. A window manager keeps the focus for
// itself: it is asked, with a timestamp of the user's, so that it does not take the request
// for a window stealing the focus. With none, the X input focus is set at once.
#include "shell/window/keyboard_focus.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <vector>

#include "shell/window/x_requests.h"

namespace shell {

bool manager_activates(Display* d) {
  ErrorTrap trap(d);
  Window root = DefaultRootWindow(d);
  // The manager's check window names itself; one left by a manager that ended does not exist.
  std::vector<unsigned long> check = property<unsigned long>(d, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (check.size() != 1) return false;
  if (property<unsigned long>(d, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW) != check) return false;
  std::vector<unsigned long> supported = property<unsigned long>(d, root, "_NET_SUPPORTED", XA_ATOM);
  Atom active = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
  return std::find(supported.begin(), supported.end(), active) != supported.end();
}

Window keyboard_window(Display* d) {
  if (manager_activates(d)) {
    ErrorTrap trap(d);
    std::vector<unsigned long> active =
        property<unsigned long>(d, DefaultRootWindow(d), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return active.size() == 1 ? static_cast<Window>(active[0]) : None;
  }
  Window focus = None;
  int revert = 0;
  XGetInputFocus(d, &focus, &revert);
  return focus;
}

void ask_activation(Display* d, Window target, Time when, Window from) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // asked by an application
  event.xclient.data.l[1] = static_cast<long>(when);
  event.xclient.data.l[2] = static_cast<long>(from);
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(d);
}

void give_keyboard(Display* d, Window target, Time when, Window from) {
  if (target == None) return;
  if (manager_activates(d)) {
    ask_activation(d, target, when, from);
    return;
  }
  ErrorTrap trap(d);  // a window gone, or not shown, refuses the focus
  XSetInputFocus(d, target, RevertToPointerRoot, when);
}

Time server_time(Display* d) {
  // A window of its own that nobody else sees, so that no other client's event mask changes.
  XSetWindowAttributes attributes{};
  attributes.event_mask = PropertyChangeMask;
  Window w = XCreateWindow(d, DefaultRootWindow(d), -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent, CWEventMask,
                           &attributes);
  Atom atom = XInternAtom(d, "_SERVER_TIME", False);
  XChangeProperty(d, w, atom, XA_STRING, 8, PropModeAppend, nullptr, 0);
  XEvent event;
  XWindowEvent(d, w, PropertyChangeMask, &event);
  XDestroyWindow(d, w);
  XFlush(d);
  return event.xproperty.time;
}

}  // namespace shell
