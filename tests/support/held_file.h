// A named file held as a run holds its result (open for writing, locked, not emptied), for the
// tests of what is copied from it.
#pragma once

#include <string>

#include "shell/text/durable_copy.h"
#include "shell/text/text_file.h"

namespace testing_support {

class HeldFile {
 public:
  // Holds `name`, created when missing; a failure raises shell::IoFailure.
  explicit HeldFile(const std::string& name);
  // The held file as the copies take it.
  shell::Held held() const { return {file_.handle(), file_.name(), file_.identity()}; }

 private:
  shell::TextFile file_;
};

}  // namespace testing_support
