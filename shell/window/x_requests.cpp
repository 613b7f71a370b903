// The error trap and the property reader for requests about windows that may be gone: the
// trap syncs before and after, so that only its own requests' errors are noted.
#include "shell/window/x_requests.h"

namespace shell {
namespace {

bool request_failed = false;

int note_error(Display*, XErrorEvent*) {
  request_failed = true;
  return 0;
}

}  // namespace

ErrorTrap::ErrorTrap(Display* d) : display_(d) {
  XSync(display_, False);
  request_failed = false;
  saved_ = XSetErrorHandler(note_error);
}

ErrorTrap::~ErrorTrap() {
  XSync(display_, False);
  XSetErrorHandler(saved_);
}

bool take_request_failure() {
  bool failed = request_failed;
  request_failed = false;
  return failed;
}

std::vector<unsigned long> property_items(Display* d, Window w, const char* name, Atom type, int format) {
  Atom actual = None;
  int got_format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  take_request_failure();
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 4096, False, type, &actual, &got_format, &count,
                         &after, &data) == Success &&
      !take_request_failure() && data && actual != None && got_format == format) {
    for (unsigned long i = 0; i < count; ++i)
      items.push_back(format == 8 ? data[i] : reinterpret_cast<unsigned long*>(data)[i]);
  }
  if (data) XFree(data);
  return items;
}

}  // namespace shell
