// The application title, the full stop rule of failure texts, the error box's place, and
// the display probe against local sockets that answer or stay silent.
#include <gtest/gtest.h>

#include <chrono>
#include <new>
#include <stdexcept>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <tuple>
#include <unistd.h>

#include "shell/runner/failure_text.h"
#include "shell/window/app_title.h"
#include "shell/window/display_probe.h"
#include "shell/window/error_box.h"
#include "shell/window/scale.h"
#include "tests/support/scoped_env.h"

namespace shell {
namespace {

using testing_support::ScopedEnv;

TEST(ApplicationTitle, Cases) {
  const std::pair<const char*, const char*> cases[] = {
      {"revidudarez", "revidudarez"},   {"/usr/bin/mirelon", "mirelon"}, {"./Revidudarez.exe", "Revidudarez"},
      {"/opt/x.y/MIRELON.bin", "Mirelon"}, {"a.b.c", "a"},            {"/usr/bin/", ""},
  };
  for (auto [path, want] : cases) EXPECT_EQ(application_title(path), want) << path;
}

TEST(ErrorBoxPlace, CentredOverTheWindowAndKeptOnTheScreen) {
  struct Case {
    Area over, want;
  };
  const Area screen{0, 0, 1024, 768};
  const Case cases[] = {
      {{192, 107, 536, 348}, {350, 229, 220, 104}},   // the window's centre is the box's
      {{0, 0, 1024, 768}, {402, 332, 220, 104}},      // no window: the screen's centre
      {{-400, -300, 536, 348}, {0, 0, 220, 104}},     // a window partly off the screen
      {{900, 700, 536, 348}, {804, 664, 220, 104}},   // off to the bottom right
      {{100, 100, 100, 50}, {40, 73, 220, 104}},      // a window smaller than the box
  };
  for (const Case& c : cases) {
    Area got = centred_box(220, 104, c.over, screen);
    EXPECT_EQ(std::tie(got.x, got.y, got.w, got.h), std::tie(c.want.x, c.want.y, c.want.w, c.want.h))
        << c.over.x << "," << c.over.y;
  }
  Area second = centred_box(220, 104, {1500, 100, 536, 348}, {1024, 0, 1280, 1024});  // a second screen
  EXPECT_EQ(std::tie(second.x, second.y), std::make_tuple(1658, 222));
}

TEST(FailureText, FullStopRule) {
  const std::pair<const char*, const char*> cases[] = {
      {"Fichier introuvable", "Fichier introuvable."},
      {"Erreur E/S 28", "Erreur E/S 28."},  // '8' comes after '.'
      {"Acc\x8As au fichier refus\x82", "Acc\x8As au fichier refus\x82."},
      {"D\x82j\x85 fini.", "D\x82j\x85 fini."},
      {"Quoi ?", "Quoi ?."},  // a byte comparison: '?' is above '.'
      {"Stop!", "Stop!"},     // '!' is below '.'
      {"fin-", "fin-"},       // '-' comes before '.'
      {"", ""},
  };
  for (auto [text, want] : cases) EXPECT_EQ(with_full_stop(text), want) << text;
}

TEST(FailureText, MessagesOfOtherFailures) {
  auto message_of = [](auto thrower) {
    try {
      thrower();
    } catch (...) {
      return current_failure_message();
    }
    return std::string("none");
  };
  EXPECT_EQ(message_of([] { throw std::bad_alloc(); }), "M\x82moire insuffisante");
  EXPECT_EQ(message_of([] { throw std::out_of_range("hors limites"); }), "hors limites");
  EXPECT_EQ(message_of([] { throw 42; }), "Exception inconnue");
}

// GDK_SCALE, a whole number, replaces the factor of the desktop's resolution (Xft.dpi / 96);
// what cannot be read counts as not set.
TEST(WindowScale, FactorFromScaleOrResolution) {
  struct Case {
    const char* gdk_scale;
    const char* xft_dpi;
    double factor;
  };
  const Case cases[] = {
      {nullptr, nullptr, 1.0}, {nullptr, "96", 1.0},   {nullptr, "144", 1.5}, {nullptr, "192", 2.0},
      {"", "120.5", 120.5 / 96}, {"2", "144", 2.0},    {"1", "192", 1.0},     {"1.5", "192", 2.0},
      {"0", "144", 1.5},       {"two", nullptr, 1.0},  {nullptr, "high", 1.0}, {nullptr, "0", 1.0},
      {nullptr, "-96", 1.0},   {nullptr, "96dpi", 1.0},  {nullptr, "24", 1.0},  {nullptr, "48", 1.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(scale_factor(c.gdk_scale, c.xft_dpi), c.factor)
        << (c.gdk_scale ? c.gdk_scale : "-") << " " << (c.xft_dpi ? c.xft_dpi : "-");
  // A scale that would make the form larger than the screen is lowered until it fits, never below 1.
  struct Fit {
    double factor;
    int screen_width, screen_height;
    double fitted;
  };
  const Fit fits[] = {
      {2.0, 1920, 1080, 2.0}, {6.0, 1920, 1080, 1920.0 / 400}, {4.0, 1000, 300, 300.0 / 200},
      {3.0, 300, 150, 1.0},   {1.0, 200, 100, 1.0},            {2.0, 0, 0, 2.0},
  };
  for (const Fit& f : fits)
    EXPECT_DOUBLE_EQ(fitting_scale(f.factor, 400, 200, f.screen_width, f.screen_height), f.fitted)
        << f.factor << " on " << f.screen_width << "x" << f.screen_height;
  // Each length is rounded on its own, to the nearest pixel.
  EXPECT_EQ(scaled(536, 2.0), 1072);
  EXPECT_EQ(scaled(11, 1.5), 17);
  EXPECT_EQ(scaled(13, 1.25), 16);
  EXPECT_EQ(scaled(348, 1.0), 348);
}

TEST(DisplayProbe, ParsesDisplayNames) {
  struct Case {
    const char* display;
    bool local;
    const char* host;
    int number;
  };
  const Case cases[] = {
      {":0", true, "", 0},         {":12.1", true, "", 12},        {"unix:3", true, "", 3},
      {"box:10.0", false, "box", 10}, {"[::1]:2", false, "[::1]", 2}, {"nothing", true, "", -1},
      {":x", true, "", -1},        {":5junk", true, "", -1},
      // Other forms the X library accepts: a protocol before a slash, a plain IPv6 address.
      {"unix/:4", true, "", 4},    {"unix/box:6", true, "", 6},   {"tcp/box:5", false, "box", 5},
      {"inet6/[::1]:3", false, "[::1]", 3}, {"localhost:7.2", false, "localhost", 7},
      {"box:70000", false, "", -1}, {"", true, "", -1},
  };
  for (const Case& c : cases) {
    DisplayAddress a = parse_display(c.display);
    EXPECT_EQ(a.number, c.number) << c.display;
    if (c.number >= 0) {
      EXPECT_EQ(a.local, c.local) << c.display;
      EXPECT_EQ(a.host, c.host) << c.display;
    }
  }
}

// A listener on the abstract socket of display `number`; it answers with one byte or never.
class FakeDisplay {
 public:
  FakeDisplay(int number, bool answers) : answers_(answers) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    std::memcpy(addr.sun_path + 1, path.data(), path.size());
    auto len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
    bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) == 0 && ::listen(fd_, 4) == 0;
    if (bound_) thread_ = std::thread([this] { serve(); });
  }
  ~FakeDisplay() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    if (thread_.joinable()) thread_.join();
  }
  bool bound() const { return bound_; }

 private:
  void serve() {
    int c = ::accept(fd_, nullptr, nullptr);
    if (c < 0) return;
    char request[12];
    if (::recv(c, request, sizeof request, MSG_WAITALL) == 12 && answers_) ::send(c, "\1", 1, MSG_NOSIGNAL);
    std::this_thread::sleep_for(std::chrono::milliseconds(answers_ ? 0 : 600));
    ::close(c);
  }
  int fd_;
  bool answers_;
  bool bound_ = false;
  std::thread thread_;
};

// ":N" (built by appending: GCC 12 warns wrongly on ":" + std::string).
std::string display_name(int number, const char* screen = "") {
  std::string name(":");
  name += std::to_string(number);
  name += screen;
  return name;
}

TEST(DisplayProbe, AnswersOnlyWhenTheServerReplies) {
  int number = 5000 + ::getpid() % 500;
  {
    ScopedEnv env("DISPLAY", std::nullopt);
    EXPECT_FALSE(static_cast<bool>(probe_display(200)));
  }
  {
    ScopedEnv env("DISPLAY", display_name(number));
    EXPECT_FALSE(static_cast<bool>(probe_display(200)));  // nobody listens
  }
  {
    FakeDisplay server(number, true);
    ASSERT_TRUE(server.bound());
    ScopedEnv env("DISPLAY", display_name(number, ".0"));
    EXPECT_TRUE(static_cast<bool>(probe_display(2000)));
  }
  {
    FakeDisplay server(number + 2, true);  // the local socket named with its protocol
    ASSERT_TRUE(server.bound());
    ScopedEnv env("DISPLAY", "unix/" + display_name(number + 2));
    EXPECT_TRUE(static_cast<bool>(probe_display(2000)));
  }
  {
    FakeDisplay silent(number + 1, false);
    ASSERT_TRUE(silent.bound());
    ScopedEnv env("DISPLAY", display_name(number + 1));
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(static_cast<bool>(probe_display(300)));  // accepts the connection, never replies
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  }
}

}  // namespace
}  // namespace shell
