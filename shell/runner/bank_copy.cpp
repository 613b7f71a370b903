// The sample bank's copy: the source held open, copied into the one temporary file of the
// working folder through the checked copy, synced, then named only where the name is free.
#include "shell/runner/bank_copy.h"

#include "platform/sys.h"
#include "platform/temp_file.h"
#include "platform/temp_names.h"
#include "shell/text/checked_open.h"
#include "shell/text/durable_copy.h"
#include "shell/text/io_failure.h"
#include "shell/text/left_copies.h"

namespace shell {
namespace {

// Whether the copy into `name` of the open folder `dir` was made, its failures pending.
bool copy_into(const Held& source, sys::Handle dir, const std::string& name) {
  sys::FileStatus before, made;
  if (sys::status(source.fd, before) != 0) return false;
  TempFile temp(dir, ".", name, kBankTemp);
  if (temp.open(false) != 0) return false;
  if (!copy_unchanged(source, before, temp, name, made)) return false;
  if (sys::sync(temp.handle()) != 0) return false;
  if (temp.name_if_free(name) != 0) return false;
  // Named, the bank is whole: a folder whose new name did not reach the disk loses at most
  // that name in a crash, and the next start copies the bank again.
  temp.sync_folder();
  return true;
}

}  // namespace

bool copy_bank(const std::string& from, const std::string& name) {
  remove_left_copies(".", {{kBankTemp, [&](std::string_view stem) { return final_name_of(stem) == name; }}});
  Held source;
  source.name = from;
  ScopedHandle in, dir;
  in.fd = source.fd = sys::open_to_read(from);
  FileId folder_id;
  if (in.fd != sys::kNoHandle) dir.fd = open_folder(".", folder_id);
  const bool copied = dir.fd != sys::kNoHandle && copy_into(source, dir.fd, name);
  take_io_error();  // the start says what failed in its own words
  return copied;
}

}  // namespace shell
