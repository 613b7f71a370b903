// The menu start's system steps that both systems take alike, through the seam's own opens;
// the others are each system's (menu_system_*.cpp).
#include "platform/menu_system.h"

#include "platform/sys.h"

namespace shell {

bool readable(const std::string& path) {
  sys::Handle fd = sys::open_to_read(path);
  if (fd == sys::kNoHandle) return false;
  sys::close(fd);
  return true;
}

}  // namespace shell
