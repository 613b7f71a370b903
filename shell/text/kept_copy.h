// Adding a copy of a file to a folder under a new name, durably and never over another file:
// the copy is written whole in a file with no name, synced, then linked to a free name.
#pragma once

#include <functional>
#include <string>

#include "shell/text/durable_copy.h"
#include "shell/text/safe_open.h"

namespace shell {

// Copies the named file `source`, when `check` accepts its bytes, into the folder `folder`
// (opened by open_folder(), which creates it mode 0700 when missing) under the first of the
// names name_for(1), name_for(2), ... that is free. The copy is mode 0600. It is written in a
// file with no name (O_TMPFILE), or a named temporary one where those are missing (removed by
// a signal that ends the program), synced, then linked (or renamed, replacing nothing) to its
// name, which fails on a taken name so that nothing is ever overwritten; the folder is synced. A `source` that is not the
// file `expected` (when known) is refused with kAccessDenied; one that changes while it is
// copied is not accepted. Failures are left as the pending error, naming the file concerned;
// `made` gets the copy's name in the folder.
CopyOutcome keep_new_copy(const std::string& source, const FileId& expected, const std::string& folder,
                          const std::function<std::string(int)>& name_for, CopyCheck& check, std::string& made);

}  // namespace shell
