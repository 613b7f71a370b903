// Whether the X display named by DISPLAY answers, decided without the toolkit and
// without waiting longer than a bound: a display that never answers counts as none.
#pragma once

#include <string>

namespace shell {

// Where an X display listens: a local socket (abstract and path forms) or a TCP host and port.
struct DisplayAddress {
  bool local = true;
  std::string host;  // for TCP
  int number = -1;   // the display number; -1 when DISPLAY cannot be read
};

// Reads "[host]:number[.screen]" (and "unix:number"); number -1 when it cannot be read.
DisplayAddress parse_display(const std::string& display);

// True when DISPLAY is set and its server replies to a connection set-up within `timeout_ms`.
bool display_answers(int timeout_ms);

}  // namespace shell
