// Start-up of a program's window: the time from process start to its window being mapped,
// and the peak memory of the idle program, over several runs on the current X display.
// Usage: window_start PROGRAM [RUNS]
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

long peak_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  long value = -1;
  // Walks the file word by word: from "VmHWM: 5120 kB" it returns 5120. Without that entry, or if
  // the file can't be opened, the result stays -1.
  while (status >> key) {
    if (key == "VmHWM:") {
      status >> value;
      break;
    }
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_start PROGRAM [RUNS]\n");
    return 2;
  }
  int runs = argc > 2 ? std::atoi(argv[2]) : 10;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "window_start: no display\n");
    return 1;
  }
  // Asks for map events of the root's direct children, which is how another program's top-level
  // window is noticed.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  // True discards events already queued, so a window mapped earlier can't end the first wait.
  XSync(display, True);
  std::vector<double> ms;
  std::vector<long> peaks;
  for (int r = 0; r < runs; ++r) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
      execl(argv[1], argv[1], static_cast<char*>(nullptr));
      // _exit skips the exit handlers and stdio buffers the child inherited from the parent.
      _exit(127);
    }
    for (;;) {
      XEvent e;
      XNextEvent(display, &e);
      // Override-redirect windows, such as menus and tooltips, don't count as the program's
      // window. The event is not matched to `pid`, so keep the display otherwise quiet while
      // measuring.
      if (e.type == MapNotify && !e.xmap.override_redirect) break;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // idle with its window shown
    // Must come before the kill: an ended process no longer reports its memory.
    peaks.push_back(peak_kib(pid));
    kill(pid, SIGTERM);
    // Reaps the child, so runs never overlap.
    waitpid(pid, nullptr, 0);
  }
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  // With 10 runs this averages sorted[4] and sorted[5]; with 5 it takes sorted[2].
  double median = runs % 2 ? sorted[runs / 2] : (sorted[runs / 2 - 1] + sorted[runs / 2]) / 2;
  std::printf("%s: start to window mapped, median of %d runs: %.2f ms (min %.2f, max %.2f)\n", argv[1], runs, median,
              sorted.front(), sorted.back());
  std::printf("%s: peak resident memory when idle: %.1f MB (max over runs)\n", argv[1],
              static_cast<double>(*std::max_element(peaks.begin(), peaks.end())) / 1024.0);
  XCloseDisplay(display);
  return 0;
}
