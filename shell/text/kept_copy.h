// Adding a copy of a file to a folder under a new name, durably and never over another file:
// the copy is written whole in a file with no name, synced, then linked to a free name.
#pragma once

#include <functional>
#include <string>

#include "shell/text/checked_open.h"
#include "shell/text/durable_copy.h"

namespace shell {

// Names tried for a kept copy before giving up.
inline constexpr int kKeptNames = 1000;

// Takes the first of the names name_for(1), name_for(2), ... that `take` can have: `take` gives
// 0 when it took its name, TempFile::kNameTaken when another file has it, and any other error
// ends the search. 0 with `name` the name taken; otherwise the error, `name` the name it
// concerns (the first one when every name was taken).
int take_free_name(const std::function<std::string(int)>& name_for, const std::function<int(const std::string&)>& take,
                   std::string& name);

// Copies the held file `source`, read from its start, when `check` accepts its bytes, into the
// folder `folder` (opened by open_folder(), which creates it mode 0700 when missing) under the
// first of the names name_for(1), name_for(2), ... that is free. The copy is mode 0600. It is
// written in a file with no name (O_TMPFILE), or a named temporary one where those are missing
// (removed by a signal that ends the program), synced, then linked (or renamed, replacing
// nothing) to its name, which fails on a taken name so that nothing is ever overwritten; the
// folder is synced. A source that changes while it is copied fails with kChangedWhileCopied.
// Failures are left as the pending error, naming the file concerned; `made` gets the copy's
// name in the folder.
CopyOutcome keep_new_copy(const Held& source, const std::string& folder, const std::function<std::string(int)>& name_for,
                          CopyCheck& check, std::string& made);

// Renames the kept copy `from` of the folder `folder` to the first of name_for(1),
// name_for(2), ... that is free, never over a file there, and syncs the folder. False with the
// pending error set, naming the file, on a failure; `made` gets the new name.
bool rename_kept_copy(const std::string& folder, const std::string& from, const std::function<std::string(int)>& name_for,
                      std::string& made);

}  // namespace shell
