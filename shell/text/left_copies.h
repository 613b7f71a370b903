// The files that killed runs leave under temporary names (temp_names.h), removed at a run's
// start: one rule for the names (left_copies.cpp), each system's checks (left_copy_checks.h).
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/temp_names.h"

namespace shell {

// One kind of left file: the names of `form` whose stem `own_stem` says is one of the program's.
struct LeftName {
  TempNameForm form;
  std::function<bool(std::string_view stem)> own_stem;
};

// Removes from `folder` the files at a name of one of `kinds` that a run which is gone left
// there: only regular files of the user's, whose process no longer exists (a run of this
// process's own id is this run, which has made none yet) and that no process holds locked.
// Quiet: what cannot be looked at or removed stays, for a later run; a missing folder has none.
// Only the names that start with `prefix` are looked at (a folder of many files has few such).
void remove_left_copies(const std::string& folder, std::initializer_list<LeftName> kinds, std::string_view prefix = {});

}  // namespace shell
