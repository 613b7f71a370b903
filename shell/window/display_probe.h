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

// Reads a display name as the X library does ("[protocol/][host]:number[.screen]", libxcb's
// parser); number -1 when it cannot be read.
DisplayAddress parse_display(const std::string& display);

// A connection on which the display answered. It is kept open until the toolkit has made
// its own: a server with no other client resets when its last client leaves, and would
// refuse or delay a connection made just after the probe's was closed.
class DisplayProbe {
 public:
  DisplayProbe() = default;
  explicit DisplayProbe(int fd) : fd_(fd) {}
  DisplayProbe(DisplayProbe&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  DisplayProbe& operator=(DisplayProbe&&) = delete;
  ~DisplayProbe();
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Answered when DISPLAY is set and its server replies to a connection set-up within `timeout_ms`.
DisplayProbe probe_display(int timeout_ms);

}  // namespace shell
