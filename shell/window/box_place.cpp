// Where a message box stands, the same with every toolkit: centred over its window, inside
// the screen.
#include <algorithm>

#include "shell/window/error_box.h"

namespace shell {

Area centred_box(int width, int height, const Area& over, const Area& screen) {
  Area box{over.x + (over.w - width) / 2, over.y + (over.h - height) / 2, width, height};
  box.x = std::max(screen.x, std::min(box.x, screen.x + screen.w - width));
  box.y = std::max(screen.y, std::min(box.y, screen.y + screen.h - height));
  return box;
}

}  // namespace shell
