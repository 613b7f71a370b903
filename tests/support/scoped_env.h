// One environment variable set or unset for a scope, and put back as it was on leaving it,
// for tests that run code reading the environment (locale, display).
#pragma once

#include <optional>
#include <string>

namespace testing_support {

class ScopedEnv {
 public:
  // Sets `name` to `value`, or unsets it when `value` is std::nullopt.
  ScopedEnv(std::string name, const std::optional<std::string>& value);
  // Restores the value `name` had before, or unsets it when it had none.
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

}  // namespace testing_support
