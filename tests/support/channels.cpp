// Console channels over files, for tests that run dialogs in-process; the handle handling
// lives in OwnedConsole alone. Files are opened through the text layer, the same on every system.
#include "tests/support/channels.h"

#include <utility>

#include "shell/text/checked_open.h"
#include "shell/text/io_failure.h"

#include "tests/support/temp_dir.h"
#include "tests/support/text_file_access.h"

namespace testing_support {

namespace {

// A handle on `name` opened as the text layer opens its files; kNoHandle on failure.
shell::sys::Handle open_as(const std::string& name, shell::OpenFor how) {
  shell::FileId id;
  shell::sys::Handle h = shell::open_named(name, how, shell::FileId{}, id);
  shell::take_io_error();
  return h;
}

// A read handle on `name`, written with `bytes` first.
shell::sys::Handle open_holding(std::string_view bytes, const std::string& name) {
  write_file(name, bytes);
  return open_as(name, shell::OpenFor::reading);
}

}  // namespace

OwnedConsole::OwnedConsole(shell::sys::Handle fd, shell::TextFile::Mode mode)
    : fd_(fd), channel_(shell::TextFile::console(fd, mode)) {}

OwnedConsole::~OwnedConsole() { release(); }

OwnedConsole::OwnedConsole(OwnedConsole&& other) noexcept
    : fd_(std::exchange(other.fd_, shell::sys::kNoHandle)), channel_(std::move(other.channel_)) {}

OwnedConsole& OwnedConsole::operator=(OwnedConsole&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, shell::sys::kNoHandle);
    channel_ = std::move(other.channel_);
  }
  return *this;
}

void OwnedConsole::release() {
  channel_.reset();  // an output channel writes out what it buffered here
  if (fd_ != shell::sys::kNoHandle) shell::sys::close(fd_);
  fd_ = shell::sys::kNoHandle;
}

ConsoleFrom::ConsoleFrom(std::string_view bytes, const std::string& name)
    : console_(open_holding(bytes, name), shell::TextFile::Mode::input) {}

ConsoleTo::ConsoleTo(const std::string& name)
    : name_(name),
      console_(open_as(name, shell::OpenFor::writing), shell::TextFile::Mode::output) {}

std::string ConsoleTo::text() {
  shell::TextFileTestAccess::flush(channel());
  return read_file(name_);
}

}  // namespace testing_support
