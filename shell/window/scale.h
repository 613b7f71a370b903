// The scale of the forms on a screen of high resolution: the forms are designed at 96
// pixels per inch, and grow with the desktop's resolution or its integer scale.
#pragma once

#include "shell/window/native_window.h"

namespace shell {

// The resolution the forms are designed at, in pixels per inch.
inline constexpr unsigned kDesignDpi = 96;

// A font height of a form's design in pixels at kDesignDpi: negative, already in pixels;
// positive, in points (72 an inch).
constexpr int design_pixels(int font_height) {
  return font_height < 0 ? -font_height : font_height * static_cast<int>(kDesignDpi) / 72;
}

// The factor for `gdk_scale` (the GDK_SCALE variable, used when it is a whole number from 1
// up) or else `xft_dpi` (the Xft.dpi resource, divided by 96, never below 1); 1 when
// neither can be read.
double scale_factor(const char* gdk_scale, const char* xft_dpi);

// `factor` lowered, when it must be, to the largest at which a form of `width` x `height`
// (at 96 dpi) fits a screen's work area of `screen_width` x `screen_height`; never below 1.
double fitting_scale(double factor, int width, int height, int screen_width, int screen_height);

// The factor for the display the toolkit has open (1 with none), read at each call; on
// Windows, the system's resolution (a window's own comes from dpi_scale).
double display_scale();

#ifdef _WIN32
// The factor for a window shown at `dpi` pixels per inch: dpi / 96, never below 1, so that
// a form is never smaller than its design.
double dpi_scale(unsigned dpi);

// The resolution of the screen `window` stands on (per-monitor), or the system's.
unsigned window_dpi(NativeWindow window);
#endif

// A length of a form at `factor`, rounded to the nearest pixel.
int scaled(int length, double factor);

}  // namespace shell
