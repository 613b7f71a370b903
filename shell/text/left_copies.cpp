// The cleanup of left files: the folder's names of the program's own forms whose process is
// gone, each removed by the system's own check that nobody holds it (left_copy_checks.h).
#include "shell/text/left_copies.h"

#include <vector>

#include "platform/left_copy_checks.h"
#include "platform/sys.h"

namespace shell {
namespace {

// True when `name` is one of `kinds`' names, made by a process that is gone.
bool left_by_a_gone_run(std::string_view name, std::initializer_list<LeftName> kinds) {
  for (const LeftName& kind : kinds) {
    std::optional<TempNameParts> parts = read_temp_name(name, kind.form);
    if (parts && kind.own_stem(parts->stem)) return left_copy_maker_gone(parts->pid);
  }
  return false;
}

}  // namespace

void remove_left_copies(const std::string& folder, std::initializer_list<LeftName> kinds, std::string_view prefix) {
  std::vector<std::string> names;
  if (sys::names_in(folder, std::string(prefix), names) != 0) return;
  for (const std::string& name : names)
    if (left_by_a_gone_run(name, kinds)) remove_unheld_copy(folder == "." ? name : folder + "/" + name);
}

}  // namespace shell
