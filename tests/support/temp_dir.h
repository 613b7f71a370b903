// A scoped temporary folder that is also the current directory while it lives,
// with small helpers to write and read whole files as bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

// Writes `bytes` to `name`, replacing it.
void write_file(const std::string& name, std::string_view bytes);
// The bytes of `name`, or "<missing>" when it cannot be read.
std::string read_file(const std::string& name);
// True when `name` exists.
bool exists(const std::string& name);
// The names in `folder`, in byte order; none when it is missing.
std::vector<std::string> names_in(const std::string& folder);

}  // namespace testing_support
