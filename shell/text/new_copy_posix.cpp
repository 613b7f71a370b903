// A kept copy's new file on POSIX systems: a file of the folder with no name (O_TMPFILE), or
// a named temporary one where those are missing (removed by a signal that ends the program);
// linked, or renamed replacing nothing, to its name.
#include "shell/text/new_copy.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "shell/text/exit_guard_posix.h"
#include "shell/text/sys_posix.h"
#include "shell/text/temp_names.h"

namespace shell {
namespace {

// Names tried for a named temporary file before giving up.
constexpr int kTempNames = 16;

}  // namespace

const int NewCopy::kNameTaken = EEXIST;

NewCopy::~NewCopy() {
  if (fd_ != sys::kNoHandle) sys::close(fd_);
  if (!temp_.empty() && !named_) sys::unlink_in(static_cast<int>(dir_), temp_);
  if (!temp_.empty()) unguard_temp_name();
}

int NewCopy::open(const std::string& first_name) {
  int dir = static_cast<int>(dir_);
  int fd = sys::open_at(dir, ".", O_TMPFILE | O_WRONLY, 0600);
  if (fd >= 0) {
    fd_ = fd;
    return 0;
  }
  if (errno != EOPNOTSUPP && errno != EISDIR) return sys::map_open_errno(errno, folder_ + "/" + first_name);
  const std::string stem = hidden_stem(first_name);
  for (int n = 0; n < kTempNames; ++n) {
    std::string name = temp_name(stem, kCopyTemp, static_cast<std::uint64_t>(::getpid()), n);
    fd = sys::open_at(dir, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd >= 0) {
      fd_ = fd;
      temp_ = name;
      guard_temp_name((folder_ + "/" + name).c_str());
      return 0;
    }
    if (errno != EEXIST) break;
  }
  return sys::map_open_errno(errno, folder_ + "/" + first_name);
}

int NewCopy::keep_private() { return sys::change_mode(static_cast<int>(fd_), 0600) == 0 ? 0 : errno; }

int NewCopy::name_if_free(const std::string& name) {
  // Either way the name is taken only if it is free: a link, or a rename that replaces nothing.
  int dir = static_cast<int>(dir_);
  int r = temp_.empty() ? sys::link_open_file_in(static_cast<int>(fd_), dir, name) : sys::rename_new_in(dir, temp_, name);
  if (r != 0) return errno;
  named_ = true;
  return 0;
}

int NewCopy::sync_folder() { return sys::sync(dir_) == 0 ? 0 : errno; }

int NewCopy::rename_if_free(sys::Handle dir, const std::string&, const std::string& from, const std::string& to) {
  if (sys::rename_new_in(static_cast<int>(dir), from, to) != 0) return errno;
  return sys::sync(dir) == 0 ? 0 : errno;
}

}  // namespace shell
