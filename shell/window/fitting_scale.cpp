// The scale lowered to what the screen holds, and a length scaled, the same with every
// toolkit: a form larger than its screen's work area could not be seen whole.
#include <algorithm>
#include <cmath>

#include "shell/window/scale.h"

namespace shell {

double fitting_scale(double factor, int width, int height, int screen_width, int screen_height) {
  if (width <= 0 || height <= 0 || screen_width <= 0 || screen_height <= 0) return factor;
  double fits = std::min(static_cast<double>(screen_width) / width, static_cast<double>(screen_height) / height);
  return std::max(1.0, std::min(factor, fits));
}

int scaled(int length, double factor) { return static_cast<int>(std::lround(length * factor)); }

}  // namespace shell
