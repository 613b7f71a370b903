// A connection set-up request of the X protocol, sent over a non-blocking socket: any
// reply (accepted, refused or asking for authentication) shows that the server answers.
#include "shell/window/display_probe.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace shell {
namespace {

using Clock = std::chrono::steady_clock;

int remaining_ms(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for `events` on fd until the deadline.
bool wait_for(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    int r = ::poll(&p, 1, remaining_ms(deadline));
    if (r > 0) return (p.revents & (events | POLLHUP | POLLERR)) != 0;
    if (r == 0 || errno != EINTR) return false;
  }
}

// Connects without blocking past the deadline; returns the socket or -1.
int connect_by(int family, const sockaddr* addr, socklen_t len, Clock::time_point deadline) {
  int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, addr, len) == 0) return fd;
  if (errno == EINPROGRESS && wait_for(fd, POLLOUT, deadline)) {
    int err = 0;
    socklen_t n = sizeof err;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &n) == 0 && err == 0) return fd;
  }
  ::close(fd);
  return -1;
}

int connect_local(int number, Clock::time_point deadline) {
  std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
  for (bool abstract : {true, false}) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::size_t offset = abstract ? 1 : 0;  // the abstract name starts with a NUL byte
    if (path.size() + offset >= sizeof addr.sun_path) return -1;
    std::memcpy(addr.sun_path + offset, path.data(), path.size());
    auto len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    int fd = connect_by(AF_UNIX, reinterpret_cast<sockaddr*>(&addr), len, deadline);
    if (fd >= 0) return fd;
  }
  return -1;
}

int connect_tcp(const std::string& host, int number, Clock::time_point deadline) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  std::string port = std::to_string(6000 + number);
  // An IPv6 address is written in brackets in a display name, never to the resolver.
  bool bracketed = host.size() > 2 && host.front() == '[' && host.back() == ']';
  std::string name = bracketed ? host.substr(1, host.size() - 2) : host;
  if (::getaddrinfo(name.c_str(), port.c_str(), &hints, &found) != 0) return -1;
  int fd = -1;
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next)
    fd = connect_by(a->ai_family, a->ai_addr, a->ai_addrlen, deadline);
  ::freeaddrinfo(found);
  return fd;
}

}  // namespace

DisplayAddress parse_display(const std::string& display) {
  DisplayAddress a;
  char* host = nullptr;
  int number = -1;
  // An empty name would make libxcb read DISPLAY itself.
  if (display.empty() || !xcb_parse_display(display.c_str(), &host, &number, nullptr)) return a;
  std::string name(host);
  std::free(host);
  // "protocol/host:number": a "unix" protocol, like a "unix" or empty host, is the local socket.
  std::string::size_type slash = display.rfind('/', display.rfind(':'));
  bool unix_protocol = slash != std::string::npos && display.compare(0, slash, "unix") == 0;
  a.local = unix_protocol || name.empty() || name == "unix";
  if (!a.local) {
    if (number < 0 || number > 65535 - 6000) return a;  // no TCP port for it
    a.host = name;
  }
  if (number < 0) return a;
  a.number = number;
  return a;
}

DisplayProbe::~DisplayProbe() {
  if (fd_ >= 0) ::close(fd_);
}

DisplayProbe probe_display(int timeout_ms) {
  const char* env = std::getenv("DISPLAY");
  if (!env || !*env) return DisplayProbe();
  DisplayAddress a = parse_display(env);
  if (a.number < 0) return DisplayProbe();
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  int fd = a.local ? connect_local(a.number, deadline) : connect_tcp(a.host, a.number, deadline);
  if (fd < 0) return DisplayProbe();
  // Byte order 'l', protocol 11.0, no authorization: 12 bytes.
  const unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  bool answered = false;
  if (::send(fd, setup, sizeof setup, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof setup) &&
      wait_for(fd, POLLIN, deadline)) {
    unsigned char reply;
    answered = ::recv(fd, &reply, 1, 0) == 1;
  }
  if (answered) return DisplayProbe(fd);
  ::close(fd);
  return DisplayProbe();
}

}  // namespace shell
