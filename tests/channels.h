// Test channels over prepared bytes: a file channel opened on a file holding them, and
// a console channel reading them as a redirected standard input would.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "shell/text/text_file.h"

namespace testing_support {

// A console input channel over a file of `bytes` (the descriptor is the channel's own).
class ConsoleFrom {
 public:
  explicit ConsoleFrom(std::string_view bytes, const std::string& name = "console-input");
  ~ConsoleFrom();
  shell::TextFile& channel() { return *channel_; }

 private:
  int fd_;
  std::unique_ptr<shell::TextFile> channel_;
};

// A console output channel over a file; text() is what was written so far.
class ConsoleTo {
 public:
  explicit ConsoleTo(const std::string& name = "console-output");
  ~ConsoleTo();
  shell::TextFile& channel() { return *channel_; }
  std::string text();

 private:
  std::string name_;
  int fd_;
  std::unique_ptr<shell::TextFile> channel_;
};

}  // namespace testing_support
