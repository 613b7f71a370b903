// Replacing a named file through a temporary file of our own in the same folder, created
// with O_EXCL and renamed over the target once complete, or removed.
#include "shell/text/replacement.h"

#include <cerrno>
#include <unistd.h>

#include "shell/text/io_failure.h"
#include "shell/text/safe_open.h"
#include "shell/text/sys.h"

namespace shell {
namespace {
// Names tried for the temporary file before giving up (another file may hold a name).
constexpr int kTempNames = 16;
}

Replacement::Replacement(std::string target) : target_(std::move(target)) {
  if (int code = check_replaceable(target_); code != 0) {
    set_io_error(code);
    return;
  }
  std::string base = target_ + ".tmp" + std::to_string(::getpid());
  for (int n = 0; n < kTempNames; ++n) {
    temp_.assign(n == 0 ? base : base + "-" + std::to_string(n));
    temp_.create();
    int code = take_io_error();
    if (code == 0) {
      created_ = true;
      return;
    }
    if (code != EEXIST) {
      set_io_error(code);
      return;
    }
  }
  set_io_error(EEXIST);
}

Replacement::~Replacement() { discard(); }

void Replacement::commit() {
  if (!created_) {
    set_io_error(kFileNotOpen);
    return;
  }
  temp_.close();
  int code = take_io_error();
  if (code == 0 && sys::rename(temp_.name(), target_) != 0) code = errno;
  if (code == 0) {
    created_ = false;
    return;
  }
  discard();
  set_io_error(code);
}

void Replacement::discard() {
  if (!created_) return;
  created_ = false;
  int pending = take_io_error();
  temp_.close();
  sys::unlink(temp_.name());
  take_io_error();
  set_io_error(pending);
}

}  // namespace shell
