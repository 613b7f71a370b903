// Opening a named file so that nothing planted at its name can redirect, block or swap it:
// regular files only, a link followed only when its owner is trusted, identity checked.
#pragma once

#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace shell {

// Which file a name led to: its device and inode (zero before anything was opened).
struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
  bool known() const { return ino != 0; }
  friend bool operator==(const FileId&, const FileId&) = default;
};

// How a name is opened: read (shared lock), or written (exclusive lock, created or emptied).
enum class OpenFor { reading, writing };

// Opens `name` and returns a descriptor, locked without waiting, or -1 with the pending
// error set and nothing created or changed. Only a regular file is opened; a chain of
// symbolic links at the name is followed one link at a time, each only when it belongs to the
// user or to the owner of the folder that holds it, 40 at most. The file `refuse` or `refuse_too` is refused (kAccessDenied)
// before it is locked. A file opened for writing is emptied, unless it is a file of another
// user in a shared sticky folder (kAccessDenied). `opened` gets the identity of the file.
int open_named(const std::string& name, OpenFor how, const FileId& refuse, FileId& opened,
               const FileId& refuse_too = {});

// Opens the folder `name` to add files to it, creating it readable by the user alone (mode
// 0700) when it is missing; a descriptor, or -1 with the pending error set. The links at the
// name follow the rules of open_named(); what is opened is a folder, the one the walk saw.
// Another user's folder in a shared sticky folder is refused (kAccessDenied), as a file there
// would be. `opened` gets its identity.
int open_folder(const std::string& name, FileId& opened);

// 0 when `name` may be replaced by renaming a new file over it: it is missing, a regular
// file, or a chain of trusted links to one or to nothing (the name itself is replaced).
// Otherwise the failure code.
int check_replaceable(const std::string& name);

}  // namespace shell
