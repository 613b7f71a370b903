// Reading a named file's bytes through a check, in pieces of a fixed size: whatever the file
// holds, no more than one piece is held.
#include "shell/text/file_look.h"

#include <algorithm>
#include <cerrno>

#include "platform/sys.h"
#include "shell/text/io_failure.h"

namespace shell {
namespace {

// Closes `fd` if given; the callers' `errno` is read as an argument, before this close could
// change it. An error already pending is kept, as set_io_error() stores only the first.
sys::Handle failed(int code, const std::string& name, sys::Handle fd = sys::kNoHandle) {
  if (fd != sys::kNoHandle) sys::close(fd);
  set_io_error(code);
  note_io_file(name, kReading);
  return -1;
}

// look_at_file() with the file left open, positioned after what was read; -1 on a failure.
sys::Handle look_at_file_open(const std::string& name, CopyCheck& check, FileLook& look) {
  sys::Handle fd = open_named(name, OpenFor::reading, FileId{}, look.id);
  if (fd == sys::kNoHandle) {
    note_io_file(name, kReading);
    return sys::kNoHandle;
  }
  sys::FileStatus st;
  if (sys::status(fd, st) != 0) return failed(errno, name, fd);
  look.modified = static_cast<std::time_t>(st.modified_ns / 1000000000);
  look.changed_ns = st.modified_ns;
  look.size = st.size;
  if (int err = check_bytes(fd, check, look.accepted)) return failed(err, name, fd);
  return fd;
}

}  // namespace

bool look_at_file(const std::string& name, CopyCheck& check, FileLook& look) {
  sys::Handle fd = look_at_file_open(name, check, look);
  if (fd == sys::kNoHandle) return false;
  sys::close(fd);
  return true;
}

bool folder_entries(const std::string& name, std::string_view prefix, std::string_view suffix,
                    std::vector<std::string>& paths) {
  if (!sys::is_folder(name)) return false;
  std::vector<std::string> entries;
  if (sys::names_in(name, std::string(prefix), entries) != 0) {
    // Called only to set the pending error: the result stays true because `name` is a folder, so
    // callers must check for that error too.
    failed(sys::open_failure_code(errno, name), name);
    return true;
  }
  std::sort(entries.begin(), entries.end());
  std::string folder = name.ends_with('/') ? name : name + "/";
  // The length test keeps prefix and suffix from overlapping: with "ab" and "bc", "abc" (3 < 4) is
  // left out.
  for (const std::string& entry : entries)
    if (entry.size() >= prefix.size() + suffix.size() && entry.ends_with(suffix)) paths.push_back(folder + entry);
  return true;
}

}  // namespace shell
