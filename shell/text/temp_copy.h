// The durable copy's temporary file, each system's own (temp_copy_posix.cpp, temp_copy_win.cpp):
// made in the target's folder where no cleanup or other run can take it, filled, given the
// source's bits, and renamed over the target; removed when it is not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/text/safe_open.h"
#include "shell/text/sys.h"

namespace shell {

// The failures below are the system's own error numbers (0 for none), as errno is (sys.h).
class TempCopy {
 public:
  explicit TempCopy(std::string target) : target_(std::move(target)) {}
  // Closes the copy and removes it, unless it was renamed over the target.
  ~TempCopy();
  TempCopy(const TempCopy&) = delete;
  TempCopy& operator=(const TempCopy&) = delete;

  // The identity of the file at the name `target` itself, not following a link there.
  static FileId identity_of_name(const std::string& target);

  // Creates the copy, kept from everyone else until it is renamed; a text layer code.
  int open();
  sys::Handle handle() const { return fd_; }

  // Copies all of `in` from its position into the copy, through `buf` of `size` bytes where
  // the system offers no faster way.
  int fill_from(sys::Handle in, char* buf, std::size_t size);

  // Gives the copy what the source open as `source` has of its own beyond its bytes (its
  // permission bits and group on POSIX systems).
  int take_bits_of(sys::Handle source);

  // Gives the copy `modified_ns` (sys::FileStatus::modified_ns) as its time of last change.
  int take_time(std::int64_t modified_ns);

  // Renames the complete, synced copy over the target and has the rename reach the disk.
  int commit();

 private:
  std::string target_, name_;
  sys::Handle fd_ = sys::kNoHandle;
  bool committed_ = false;
};

}  // namespace shell
