// Scoped temporary folder for tests that need a real disk; on destruction the previous
// folder is current again and this one is made writable and removed with all it holds.
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
  previous_ = std::filesystem::current_path().string();
  // A new folder of a random name, made by this call alone (create_directory fails on one
  // that exists); readable by the user alone, as mkdtemp makes it.
  std::random_device seed;
  std::mt19937_64 random(seed());
  const char* const digits = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::filesystem::path made;
  for (int attempt = 0; made.empty(); ++attempt) {
    if (attempt == 100) throw std::runtime_error("no temporary folder");
    std::string name = "textlayer-";
    for (int i = 0; i < 6; ++i) name.push_back(digits[random() % 36]);
    std::filesystem::path candidate = std::filesystem::temp_directory_path() / name;
    std::error_code ec;
    if (std::filesystem::create_directory(candidate, ec)) made = candidate;
  }
  std::filesystem::permissions(made, std::filesystem::perms::owner_all);
  path_ = made.string();
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::current_path(previous_, ec);
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
  std::filesystem::remove_all(path_, ec);
}

void write_file(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool exists(const std::string& name) { return std::filesystem::exists(name); }

std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  if (!std::filesystem::is_directory(folder)) return names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace testing_support
