// The Windows window layer's decisions that need no display: the application title of a
// Windows program path, and the start on the console alone when windows cannot be seen or made.
#include <gtest/gtest.h>

#include <cstdlib>

#include "shell/window/app_title.h"
#include "shell/window/application.h"
#include "shell/window/window_station_win.h"

namespace shell {
namespace {

TEST(ApplicationTitleWin, FolderEndsOfWindowsPaths) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Users\\Lea\\AppData\\Local\\Programs\\Revidudarez\\REVIDUDAREZ.EXE", "Revidudarez"},
      {"C:mirelon.exe", "mirelon"},
      {"\\\\serveur\\partage\\Mirelon.Exe", "Mirelon"},
      {"C:/Programmes/revidudarez.exe", "revidudarez"},
  };
  for (auto [path, want] : cases) EXPECT_EQ(application_title(path), want) << path;
}

// The station's answers replaced while it lives.
class ScopedStation {
 public:
  explicit ScopedStation(const WindowStation& replacement) : saved_(window_station()) { window_station() = replacement; }
  ~ScopedStation() { window_station() = saved_; }

 private:
  WindowStation saved_;
};

bool yes() { return true; }
bool no() { return false; }
int window_asks = 0;
bool counted_yes() {
  ++window_asks;
  return true;
}

TEST(WindowStationWin, NoWindowWhereNoneCanBeSeenOrMade) {
  struct Case {
    const char* what;
    WindowStation station;
    bool window;
  };
  const Case cases[] = {
      {"a station that is not visible (a service, a remote shell)", {no, counted_yes}, false},
      {"a window that cannot be made (no display)", {yes, no}, false},
  };
  for (const Case& c : cases) {
    window_asks = 0;
    ScopedStation scope(c.station);
    TApplication app("revidudarez.exe");
    EXPECT_EQ(app.Initialize(), c.window) << c.what;
    EXPECT_EQ(window_asks, 0) << c.what << ": no window is tried on a station that cannot be seen";
  }
}

// Under wine with no display the station is the interactive one, and yet no window can be
// made there.
TEST(WindowStationWin, WineWithNoDisplayMakesNoWindow) {
  if (std::getenv("DISPLAY")) GTEST_SKIP() << "a display is set";
  EXPECT_TRUE(real_window_station().visible());
  EXPECT_FALSE(real_window_station().can_create_window());
  TApplication app("mirelon.exe");
  EXPECT_FALSE(app.Initialize());
}

}  // namespace
}  // namespace shell
