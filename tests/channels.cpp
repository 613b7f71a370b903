// Console channels over files, for tests that run dialogs in-process. The channel is
// dropped before its descriptor is closed, and a moved-from object closes nothing.
#include "tests/channels.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include "tests/temp_dir.h"

namespace testing_support {

// Writes the bytes to the file first and then opens it by name for reading, so the channel starts
// at their first byte. Nothing here deletes the file afterwards.
ConsoleFrom::ConsoleFrom(std::string_view bytes, const std::string& name) {
  write_file(name, bytes);
  fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  channel_ = shell::TextFile::console(fd_, shell::TextFile::Mode::input);
}

ConsoleFrom::~ConsoleFrom() { release(); }

ConsoleFrom::ConsoleFrom(ConsoleFrom&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), channel_(std::move(other.channel_)) {}

ConsoleFrom& ConsoleFrom::operator=(ConsoleFrom&& other) noexcept {
  // Without this test, a self-assignment would close the descriptor in release() and then take
  // back -1.
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
    channel_ = std::move(other.channel_);
  }
  return *this;
}

void ConsoleFrom::release() {
  channel_.reset();
  // 0 is a valid descriptor, so only negative values are skipped: a failed open, or the -1 left by
  // a move or an earlier release.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

ConsoleTo::ConsoleTo(const std::string& name) : name_(name) {
  fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  channel_ = shell::TextFile::console(fd_, shell::TextFile::Mode::output);
}

ConsoleTo::~ConsoleTo() { release(); }

ConsoleTo::ConsoleTo(ConsoleTo&& other) noexcept
    : name_(std::move(other.name_)), fd_(std::exchange(other.fd_, -1)), channel_(std::move(other.channel_)) {}

ConsoleTo& ConsoleTo::operator=(ConsoleTo&& other) noexcept {
  if (this != &other) {
    // Must come before fd_ is replaced, because output still buffered belongs in the old file.
    release();
    name_ = std::move(other.name_);
    fd_ = std::exchange(other.fd_, -1);
    channel_ = std::move(other.channel_);
  }
  return *this;
}

void ConsoleTo::release() {
  channel_.reset();  // its destructor writes out what is buffered
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::string ConsoleTo::text() {
  // read_file goes by name and sees only what has reached the file, so buffered output is pushed
  // there first.
  channel_->flush();
  return read_file(name_);
}

}  // namespace testing_support
