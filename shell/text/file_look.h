// A named file judged by its bytes rather than read as text: its bytes handed in pieces to a
// check (the complete-result rule), and the time of its last change.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "shell/text/checked_open.h"
#include "shell/text/durable_copy.h"

namespace shell {

// What look_at_file() saw.
struct FileLook {
  bool accepted = false;        // the check accepted the bytes
  std::time_t modified{};       // the file's last change, when it was opened
  std::int64_t changed_ns = 0;  // the same to the nanosecond (sys::FileStatus::modified_ns)
  std::uint64_t size = 0;       // its size then
  FileId id;                    // the file opened
};

// Opens `name` as open_to_read() opens it (regular files, trusted links, a shared lock),
// hands all its bytes to `check`, stopping where the check rules the file out, and closes it
// again; false on a failure, left pending with the file named.
bool look_at_file(const std::string& name, CopyCheck& check, FileLook& look);

// When `name` is a folder (or a link to one): true, and `paths` gets "name/entry" for each of
// its entries that starts with `prefix` and ends with `suffix`, in byte order of the entries.
// False when `name` is no folder. A folder that cannot be read leaves the pending error set,
// naming it.
bool folder_entries(const std::string& name, std::string_view prefix, std::string_view suffix,
                    std::vector<std::string>& paths);

}  // namespace shell
