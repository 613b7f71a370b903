// Replacing a named file by a copy of another, durably, as databases do: the copy is
// written whole, synced, renamed over the name, and the folder synced, or nothing changes.
#pragma once

#include <string>
#include <string_view>

#include "shell/text/safe_open.h"

namespace shell {

// Looks at a file's bytes, piece by piece in their order, and says whether it is copied.
class CopyCheck {
 public:
  virtual ~CopyCheck() = default;
  // The next bytes; false once the file is ruled out (it is read no further).
  virtual bool take(std::string_view bytes) = 0;
  // At the end of the file: true when it is to be copied.
  virtual bool accept() = 0;
};

// What replace_from() did.
enum class CopyOutcome { no_source, not_accepted, copied, failed };

// Records `code` as the failure of `action` on `name` (io_failure.h); returns failed.
CopyOutcome copy_failed(int code, const std::string& name, const char* action);

// Reads the named file `source` (opened as open_to_read() opens) through `check`; when it
// accepts, replaces `target` by a copy of it. A `source` that does not exist is no failure.
// The copy gets the source's permission bits and group (no group bits where the group cannot
// be given) and is made in a file with no name (O_TMPFILE), or where that is not supported in
// a named file created and locked under a private name, held locked while it is written,
// removed by a signal that ends the program (exit_guard.h); it is synced, given a temporary
// name (`target`.tmp<pid> or `target`.tmp<pid>-<n>), renamed over `target`, and the folder
// synced. Temporary copies left by killed runs (regular files of ours at such a name, held by
// no process) are removed first, in every case; no other name is touched.
// Refused with kAccessDenied before anything is copied: a `target` that holds the file
// `keep`, or whose chain of links is not trusted (check_replaceable()). After the copy: a
// `source` name that now leads to the copy (the run would empty it). Failures are left as
// the pending error, naming the file concerned; `copy` gets the identity of the copy made.
CopyOutcome replace_from(const std::string& source, const std::string& target, CopyCheck& check,
                         const FileId& keep, FileId& copy);

}  // namespace shell
