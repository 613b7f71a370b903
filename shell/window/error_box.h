// The modal box that reports a failure: the application title, the message, an error
// icon and one OK button.
#pragma once

#include <string>

namespace shell {

// Shows the box and returns when it is dismissed; `text` is UTF-8.
void show_error_box(const std::string& title, const std::string& text);

}  // namespace shell
