// A new version of a named file, written beside it under a temporary name and put in place
// whole by one rename, or not at all: nobody ever sees it half-written.
#pragma once

#include <string>

#include "shell/text/text_file.h"

namespace shell {

class Replacement {
 public:
  // Checks that `target` may be replaced (check_replaceable) and creates the temporary file
  // in its folder (O_EXCL). A failure is left as the pending error, with file() closed.
  explicit Replacement(std::string target);
  // Not committed: the temporary file is closed and removed; a pending error is kept.
  ~Replacement();
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // The temporary file, open for writing.
  TextFile& file() { return temp_; }
  // Writes out and closes the temporary file, then renames it over the target. A failure
  // is left as the pending error, the target unchanged and the temporary file removed.
  void commit();

 private:
  void discard();

  std::string target_;
  TextFile temp_;
  bool created_ = false;
};

}  // namespace shell
