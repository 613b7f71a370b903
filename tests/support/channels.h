// Console test channels over files: an input channel reading prepared bytes as a redirected
// standard input would, and an output channel whose bytes can be read back.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "shell/text/text_file.h"

namespace testing_support {

// A console channel over a handle it owns: the channel goes before the handle is closed. Move-only: a move hands both over and leaves nothing to close behind.
class OwnedConsole {
 public:
  OwnedConsole(shell::sys::Handle fd, shell::TextFile::Mode mode);
  ~OwnedConsole();
  OwnedConsole(OwnedConsole&& other) noexcept;
  OwnedConsole& operator=(OwnedConsole&& other) noexcept;
  OwnedConsole(const OwnedConsole&) = delete;
  OwnedConsole& operator=(const OwnedConsole&) = delete;
  shell::TextFile& channel() { return *channel_; }

 private:
  void release();
  shell::sys::Handle fd_ = shell::sys::kNoHandle;
  std::unique_ptr<shell::TextFile> channel_;
};

// A console input channel over a file of `bytes`; move-only.
class ConsoleFrom {
 public:
  explicit ConsoleFrom(std::string_view bytes, const std::string& name = "console-input");
  shell::TextFile& channel() { return console_.channel(); }

 private:
  OwnedConsole console_;
};

// A console output channel over a file; text() is what was written so far. Move-only.
class ConsoleTo {
 public:
  explicit ConsoleTo(const std::string& name = "console-output");
  shell::TextFile& channel() { return console_.channel(); }
  std::string text();

 private:
  std::string name_;
  OwnedConsole console_;
};

}  // namespace testing_support
