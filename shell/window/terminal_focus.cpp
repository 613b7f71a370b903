// Finding the terminal's window on X11 and asking for it with _NET_ACTIVE_WINDOW (EWMH),
// once a click's presses have ended. Requests about other clients' windows may fail (a window
// gone, a stale WINDOWID): they are made under the error trap.
#include "shell/window/terminal_focus.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/sys.h"
#include "shell/window/click_end.h"
#include "shell/window/keyboard_focus.h"
#include "shell/window/x_requests.h"

namespace shell {
namespace {

// The top-level window (the one with WM_STATE, which a window manager manages) that holds
// `w`, or None.
Window client_holding(Display* d, Window w) {
  for (int depth = 0; w != None && depth < 64; ++depth) {
    if (!property<unsigned long>(d, w, "WM_STATE", AnyPropertyType).empty()) return w;
    Window root = None, parent = None, *children = nullptr;
    unsigned int n = 0;
    take_request_failure();
    if (!XQueryTree(d, w, &root, &parent, &children, &n) || take_request_failure()) return None;
    if (children) XFree(children);
    if (parent == root) return None;
    w = parent;
  }
  return None;
}

// The parent of process `pid`, from /proc; 0 when unknown.
pid_t parent_of(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return 0;
  // The command's name, in parentheses, may hold anything but ends at the last ')'.
  std::string::size_type close = line.rfind(')');
  if (close == std::string::npos) return 0;
  char state = 0;
  long parent = 0;
  if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &parent) != 2) return 0;
  return static_cast<pid_t>(parent);
}

std::string host_name() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

// The process that window `w` tells as its owner (_NET_WM_PID), when it runs on this host
// (WM_CLIENT_MACHINE): a pid of another host names another process. 0 when unknown.
pid_t owner_here(Display* d, Window w, const std::string& host) {
  std::vector<unsigned long> pid = property<unsigned long>(d, w, "_NET_WM_PID", XA_CARDINAL);
  if (pid.size() != 1 || host.empty()) return 0;
  std::vector<unsigned char> machine = property<unsigned char>(d, w, "WM_CLIENT_MACHINE", XA_STRING);
  return std::string(machine.begin(), machine.end()) == host ? static_cast<pid_t>(pid[0]) : 0;
}

// True when `pid` is the parent of this process or one above it.
bool is_ancestor(pid_t pid) {
  for (pid_t p = getppid(); p > 1; p = parent_of(p))
    if (p == pid) return true;
  return false;
}

// The window WINDOWID names, as terminals set it for the programs they run, or None. A
// WINDOWID can outlive its terminal's child: a program started from a terminal hands it on
// to what it starts in turn (an editor and the terminal inside it). A window that tells its
// process on this host names another program's window when that process is no ancestor.
Window from_window_id(Display* d, const std::string& host) {
  const char* id = std::getenv("WINDOWID");
  if (!id || !*id) return None;
  char* end = nullptr;
  unsigned long value = std::strtoul(id, &end, 0);
  if (*end != '\0' || value == 0 || value == ULONG_MAX) return None;
  Window w = client_holding(d, static_cast<Window>(value));
  if (w == None) return None;
  pid_t owner = owner_here(d, w, host);
  return owner != 0 && !is_ancestor(owner) ? None : w;
}

// The managed window of the nearest ancestor process that owns managed windows on this
// host; None when that process owns several (which of them holds the console is unknown).
Window from_ancestors(Display* d, const std::string& host) {
  std::vector<unsigned long> clients = property<unsigned long>(d, DefaultRootWindow(d), "_NET_CLIENT_LIST", XA_WINDOW);
  if (clients.empty()) return None;
  std::map<pid_t, std::vector<Window>> owned;
  for (unsigned long c : clients) {
    if (pid_t owner = owner_here(d, c, host)) owned[owner].push_back(static_cast<Window>(c));
  }
  for (pid_t p = getppid(); p > 1; p = parent_of(p)) {
    auto found = owned.find(p);
    if (found != owned.end()) return found->second.size() == 1 ? found->second.front() : None;
  }
  return None;
}

}  // namespace

void activate_terminal(Fl_Window& from, bool clicked) {
  if (!fl_display || !sys::is_terminal(STDIN_FILENO)) return;
  Display* d = fl_display;
  Window terminal = None;
  {
    ErrorTrap trap(d);
    const std::string host = host_name();
    terminal = from_window_id(d, host);
    if (terminal == None) terminal = from_ancestors(d, host);
  }
  if (terminal == None) return;
  Window clicked_window = from.shown() ? fl_xid(&from) : None;
  ask_activation(d, terminal, fl_event_time, clicked_window);
  if (!clicked) return;
  // The window manager gives the window the keyboard again at each later press of a double
  // or triple click: the terminal is asked for again after the last one.
  if (std::optional<Time> last = wait_for_click_end()) ask_activation(d, terminal, *last, clicked_window);
}

}  // namespace shell
