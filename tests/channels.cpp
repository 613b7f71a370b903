// Console channels over files, for tests that run dialogs in-process.
#include "tests/channels.h"

#include <fcntl.h>
#include <unistd.h>

#include "tests/temp_dir.h"

namespace testing_support {

ConsoleFrom::ConsoleFrom(std::string_view bytes, const std::string& name) {
  write_file(name, bytes);
  fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  channel_ = shell::TextFile::console(fd_, shell::TextFile::Mode::input);
}

ConsoleFrom::~ConsoleFrom() {
  channel_.reset();
  ::close(fd_);
}

ConsoleTo::ConsoleTo(const std::string& name) : name_(name) {
  fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  channel_ = shell::TextFile::console(fd_, shell::TextFile::Mode::output);
}

ConsoleTo::~ConsoleTo() {
  channel_.reset();
  ::close(fd_);
}

std::string ConsoleTo::text() {
  channel_->flush();
  return read_file(name_);
}

}  // namespace testing_support
