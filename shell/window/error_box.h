// The modal boxes that report a failure or inform: the application title, the message, an
// error or information icon and one OK button. They stand centred over the window they report for.
#pragma once

#include <string>

#include "shell/window/native_window.h"

namespace shell {

// A rectangle of the screen: top left corner and size, in pixels.
struct Area {
  int x, y, w, h;
};

// Where a box of `width` × `height` goes: centred over `over`, moved into the screen's work
// area `screen` where it would stick out.
Area centred_box(int width, int height, const Area& over, const Area& screen);

// Shows the box and returns when it is dismissed; `text` is UTF-8. It is centred over
// `over` when that window is shown, else on the screen. Keys and clicks made before it
// appeared are dropped, so that none of them closes it unseen.
void show_error_box(const std::string& title, const std::string& text, NativeWindow over);

// The same box with the information icon, for a dialog that ended with a warning.
void show_information_box(const std::string& title, const std::string& text, NativeWindow over);

}  // namespace shell
