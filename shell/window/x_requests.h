// Requests about windows of other clients (a terminal, the window manager's root properties)
// may fail: a window gone, a stale id. Their errors are noted here, not taken for a lost display.
#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace shell {

// While it lives, the errors of requests are noted (take_request_failure()) instead of handled.
class ErrorTrap {
 public:
  explicit ErrorTrap(Display* d);
  ~ErrorTrap();
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

 private:
  Display* display_;
  XErrorHandler saved_;
};

// True when a request made under an ErrorTrap failed since the last call; clears the mark.
bool take_request_failure();

// A property's raw items of 8 or 32 bits, as the library hands them (32-bit items as longs);
// empty when it is missing, of another format, or the window is gone. Under an ErrorTrap.
std::vector<unsigned long> property_items(Display* d, Window w, const char* name, Atom type, int format);

// The same, each item as an Item (unsigned char for 8 bits, a wider type for 32).
template <class Item>
std::vector<Item> property(Display* d, Window w, const char* name, Atom type) {
  std::vector<unsigned long> raw = property_items(d, w, name, type, sizeof(Item) == 1 ? 8 : 32);
  return std::vector<Item>(raw.begin(), raw.end());
}

}  // namespace shell
