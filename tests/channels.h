// Test channels over prepared bytes: a file channel opened on a file holding them, and
// a console channel reading them as a redirected standard input would.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "shell/text/text_file.h"

namespace testing_support {

// A console input channel over a file of `bytes`. It owns the descriptor: a move hands it
// over (the moved-from object then holds none), and it is never copied.
class ConsoleFrom {
 public:
  explicit ConsoleFrom(std::string_view bytes, const std::string& name = "console-input");
  ~ConsoleFrom();
  ConsoleFrom(ConsoleFrom&& other) noexcept;
  ConsoleFrom& operator=(ConsoleFrom&& other) noexcept;
  ConsoleFrom(const ConsoleFrom&) = delete;
  ConsoleFrom& operator=(const ConsoleFrom&) = delete;
  shell::TextFile& channel() { return *channel_; }

 private:
  void release();
  int fd_ = -1;
  std::unique_ptr<shell::TextFile> channel_;
};

// A console output channel over a file; text() is what was written so far. It owns the
// descriptor as ConsoleFrom does: move-only.
class ConsoleTo {
 public:
  explicit ConsoleTo(const std::string& name = "console-output");
  ~ConsoleTo();
  ConsoleTo(ConsoleTo&& other) noexcept;
  ConsoleTo& operator=(ConsoleTo&& other) noexcept;
  ConsoleTo(const ConsoleTo&) = delete;
  ConsoleTo& operator=(const ConsoleTo&) = delete;
  shell::TextFile& channel() { return *channel_; }
  std::string text();

 private:
  void release();
  std::string name_;
  int fd_ = -1;
  std::unique_ptr<shell::TextFile> channel_;
};

}  // namespace testing_support
