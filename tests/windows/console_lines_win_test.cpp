// The console handler's write of the console output's whole lines on Windows: the buffered
// whole lines reach a pipe, and a pipe whose reader does not read holds the handler only for a
// bounded time.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>

#include "platform/exit_guard.h"
#include "platform/win/sys_win.h"
#include "shell/text/statements.h"

namespace shell {
namespace {

// What the pipe's reading end holds now, read without waiting.
std::string drain(HANDLE r) {
  std::string got;
  DWORD ready = 0;
  while (PeekNamedPipe(r, nullptr, 0, nullptr, &ready, nullptr) && ready > 0) {
    std::string piece(ready, '\0');
    DWORD n = 0;
    if (!ReadFile(r, piece.data(), ready, &n, nullptr)) break;
    got.append(piece, 0, n);
  }
  return got;
}

TEST(GuardedConsoleWin, HandlerWritesWholeLinesOnly) {
  HANDLE r, w;
  ASSERT_TRUE(CreatePipe(&r, &w, nullptr, 65536));
  {
    auto output = TextFile::console(sys::handle_of(w), TextFile::Mode::output);
    output->guard_whole_lines();
    write_line(*output, "un");
    write(*output, "deux");
    write_console_lines();
    EXPECT_EQ(drain(r), "un\r\n");
  }
  CloseHandle(w);
  CloseHandle(r);
}

TEST(GuardedConsoleWin, AFullPipeHoldsTheHandlerForAMomentOnly) {
  HANDLE r, w;
  ASSERT_TRUE(CreatePipe(&r, &w, nullptr, 4096));
  // A writer that fills the pipe and waits there, as a reader that reads nothing would have it.
  const std::string filler(1 << 20, 'x');
  std::thread filling([&] {
    DWORD n = 0;
    WriteFile(w, filler.data(), static_cast<DWORD>(filler.size()), &n, nullptr);
  });
  Sleep(200);
  auto output = TextFile::console(sys::handle_of(w), TextFile::Mode::output);
  output->guard_whole_lines();
  write_line(*output, "perdue");
  ULONGLONG start = GetTickCount64();
  write_console_lines();
  EXPECT_LT(GetTickCount64() - start, 2000u);
  // The pipe is read empty, so that every writer ends, before the channel goes.
  std::size_t got = 0;
  for (int i = 0; i < 500 && got < filler.size(); ++i) {
    got += drain(r).size();
    Sleep(10);
  }
  filling.join();
  drain(r);
  output.reset();
  drain(r);
  CloseHandle(w);
  CloseHandle(r);
  take_io_error();
}

}  // namespace
}  // namespace shell
