// Opening a named file so that nothing planted at its name can redirect, block or swap it:
// regular files only, a link followed only when its owner is trusted, identity checked.
#pragma once

#include <cstdint>
#include <string>

#include "platform/failure_numbers.h"
#include "platform/sys.h"

namespace shell::sys {

// Which file a name led to: its volume and its number there (device and inode, or volume
// serial and file index; zero before anything was opened).
struct FileId {
  std::uint64_t dev = 0;
  std::uint64_t ino = 0;
  bool known() const { return ino != 0; }
  friend bool operator==(const FileId&, const FileId&) = default;
};

// The identity of a file from its status.
inline FileId file_id(const FileStatus& st) { return {st.volume, st.index}; }

// A handle closed at the end of its scope.
struct ScopedHandle {
  Handle fd = kNoHandle;
  ScopedHandle() = default;
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;
  ~ScopedHandle() {
    if (fd != kNoHandle) close(fd);
  }
};

// How a name is opened: read (shared lock), written (exclusive lock, created or emptied), or
// held to be written (exclusive lock, created, readable too, and left as it is: the caller
// reads what it holds before it empties it).
enum class OpenFor { reading, writing, holding };

// What is known of why a file cannot be had, besides its code: another run holds it (a lock
// refused to a writer, or to a reader by a writer), some program holds it (Windows' share
// modes), or its name is a device's.
enum class OpenCause { none, held_by_others, held_by_writer, held_by_program, device_name };

// Why an open below failed: its code (the system's own number, or one of failure_numbers.h
// for a refusal) and its cause. The first failure of an open is kept.
struct OpenFailure {
  int code = 0;
  OpenCause cause = OpenCause::none;
};

// Opens `name` and returns a handle, locked without waiting, or kNoHandle with `failure` set
// and nothing created or changed. Only a regular file is opened; the name is walked one part
// at a time, and every symbolic link met, used as a folder or at the end, is followed only
// when it belongs to the user or to the owner of the folder that holds it, 40 at most. The
// file `refuse` or `refuse_too` is refused (kAccessDenied) before it is locked. A file opened
// for writing is emptied (one held is not), unless it is a file of another user in a shared
// sticky folder (kAccessDenied). `opened` gets the identity of the file.
Handle open_named(const std::string& name, OpenFor how, const FileId& refuse, FileId& opened,
                  const FileId& refuse_too, OpenFailure& failure);

// Opens the folder `name` to add files to it, creating it readable by the user alone (mode
// 0700) when it is missing; a handle, or kNoHandle with `failure` set. The name is walked as
// open_named() walks it, every link on the way checked; what is opened is a folder, the one
// the walk saw. Another user's folder in a shared sticky folder is refused (kAccessDenied), as
// a file there would be. `opened` gets its identity.
Handle open_folder(const std::string& name, FileId& opened, OpenFailure& failure);

// The identity of the file that `name` leads to now (links followed), unknown when none.
FileId identity_at(const std::string& name);

// 0 when `name` may be replaced by renaming a new file over it: it is missing, a regular
// file, or a name whose links (as folders or at the end) are all trusted, leading to one or
// to nothing (the name itself is replaced). Otherwise the failure code.
int check_replaceable(const std::string& name);

}  // namespace shell::sys
