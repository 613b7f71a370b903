// Replacing a named file by a copy of another, durably, as databases do: the copy is
// written whole, synced, renamed over the name, and the folder synced, or nothing changes.
#pragma once

#include <string>
#include <string_view>

#include "shell/text/checked_open.h"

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

// Takes every byte of a file into the string it is given, and accepts the file whole.
class WholeFile : public CopyCheck {
 public:
  explicit WholeFile(std::string& bytes) : bytes_(bytes) {}
  bool take(std::string_view bytes) override {
    bytes_.append(bytes);
    return true;
  }
  bool accept() override { return true; }

 private:
  std::string& bytes_;
};

// What replace_from() did.
enum class CopyOutcome { no_source, not_accepted, copied, failed };

// Records `code` as the failure of `action` on `name` (io_failure.h); returns failed.
CopyOutcome copy_failed(int code, const std::string& name, const char* action);

// A file held open by its caller, who writes it: its handle, its name and its identity.
struct Held {
  sys::Handle fd = sys::kNoHandle;
  std::string name;
  FileId id;
};

// Reads the held file `source` from its start through `check`: `st` gets its status before
// the read, `accepted` what the check said. False on a failure, left pending, naming it.
bool read_through(const Held& source, CopyCheck& check, sys::FileStatus& st, bool& accepted);

// Hands the bytes of `fd` from its position on to `check`, stopping where the check rules the
// file out; `accepted` says whether it accepted them. 0, or the read's error number.
int check_bytes(sys::Handle fd, CopyCheck& check, bool& accepted);

class TempFile;

// Copies the held file `source` from its position into `temp`, then checks that neither changed
// from `before`, the source's status before its bytes were checked: the bytes copied are those
// checked, or the copy fails with kChangedWhileCopied naming the source. `made` gets the
// copy's status. Failures are left pending, naming the source (kReading) or `copy_name`
// (kBackupCopy); true when copied.
bool copy_unchanged(const Held& source, const sys::FileStatus& before, TempFile& temp, const std::string& copy_name,
                    sys::FileStatus& made);

// Reads the held file `source` from its start through `check`; when it accepts, replaces
// `target` by a copy of it, which keeps the source's time of last change. `source` stays open,
// its position past its end.
// The copy gets the source's permission bits and group (no group bits where the group cannot
// be given) and is made in a file with no name (O_TMPFILE), or where that is not supported in
// a named file created and locked under a private name, held locked while it is written,
// removed by a signal that ends the program (exit_guard.h); it is synced, given a temporary
// name (`target`.tmp<pid> or `target`.tmp<pid>-<n>), renamed over `target`, and the folder
// synced; no other name is touched (the copies that killed runs left are the caller's to
// remove: left_copies.h).
// Refused with kAccessDenied before anything is read: a `target` name that holds the source
// itself (a link to it, a second name), naming the source; before anything is copied: a
// `target` that holds the file `keep`, or whose chain of links is not trusted
// (check_replaceable()). A source that changes while it is copied fails with kChangedWhileCopied. Failures
// are left as the pending error, naming the file concerned; `copy` gets the identity of the
// copy made.
CopyOutcome replace_from(const Held& source, const std::string& target, CopyCheck& check, const FileId& keep,
                         FileId& copy);

}  // namespace shell
