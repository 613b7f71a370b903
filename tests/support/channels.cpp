// Console channels over files, for tests that run dialogs in-process; the descriptor
// handling lives in OwnedConsole alone.
#include "tests/support/channels.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include "tests/support/temp_dir.h"
#include "tests/support/text_file_access.h"

namespace testing_support {

namespace {

// A read descriptor on `name`, written with `bytes` first.
int open_holding(std::string_view bytes, const std::string& name) {
  write_file(name, bytes);
  return ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
}

}  // namespace

OwnedConsole::OwnedConsole(int fd, shell::TextFile::Mode mode)
    : fd_(fd), channel_(shell::TextFile::console(fd, mode)) {}

OwnedConsole::~OwnedConsole() { release(); }

OwnedConsole::OwnedConsole(OwnedConsole&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), channel_(std::move(other.channel_)) {}

OwnedConsole& OwnedConsole::operator=(OwnedConsole&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
    channel_ = std::move(other.channel_);
  }
  return *this;
}

void OwnedConsole::release() {
  channel_.reset();  // an output channel writes out what it buffered here
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

ConsoleFrom::ConsoleFrom(std::string_view bytes, const std::string& name)
    : console_(open_holding(bytes, name), shell::TextFile::Mode::input) {}

ConsoleTo::ConsoleTo(const std::string& name)
    : name_(name),
      console_(::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644), shell::TextFile::Mode::output) {}

std::string ConsoleTo::text() {
  shell::TextFileTestAccess::flush(channel());
  return read_file(name_);
}

}  // namespace testing_support
