// The durable copy: the held source read through its check, then copied into a temporary file
// (temp_file.h, each system's own), given the source's bits, synced and renamed over the
// target, the same steps and refusals on every system.
#include "shell/text/durable_copy.h"

#include <cerrno>
#include <memory>
#include <string_view>

#include "platform/sys.h"
#include "platform/temp_file.h"
#include "shell/text/io_failure.h"

namespace shell {
namespace {

// The size of the pieces read (small enough to stay in the processor's cache between the
// read and the scan).
constexpr std::size_t kPiece = 1 << 16;

}  // namespace

CopyOutcome copy_failed(int code, const std::string& name, const char* action) {
  set_io_error(code);
  note_io_file(name, action);
  return CopyOutcome::failed;
}

int check_bytes(sys::Handle fd, CopyCheck& check, bool& accepted) {
  auto buf = std::make_unique_for_overwrite<char[]>(kPiece);
  bool open = true;
  while (open) {
    std::ptrdiff_t n = sys::read(fd, buf.get(), kPiece);
    if (n < 0) return errno;
    if (n == 0) break;
    open = check.take(std::string_view(buf.get(), static_cast<std::size_t>(n)));
  }
  accepted = open && check.accept();
  return 0;
}

bool read_through(const Held& source, CopyCheck& check, sys::FileStatus& st, bool& accepted) {
  if (sys::status(source.fd, st) != 0 || sys::seek(source.fd, 0) != 0) {
    copy_failed(errno, source.name, kReading);
    return false;
  }
  if (int err = check_bytes(source.fd, check, accepted)) return copy_failed(err, source.name, kReading), false;
  return true;
}

bool copy_unchanged(const Held& source, const sys::FileStatus& before, TempFile& temp, const std::string& copy_name,
                    sys::FileStatus& made) {
  auto buf = std::make_unique_for_overwrite<char[]>(kPiece);
  if (int err = temp.fill_from(source.fd, buf.get(), kPiece)) return copy_failed(err, copy_name, kBackupCopy), false;
  sys::FileStatus after;
  if (sys::status(source.fd, after) != 0) return copy_failed(errno, source.name, kReading), false;
  if (sys::status(temp.handle(), made) != 0) return copy_failed(errno, copy_name, kBackupCopy), false;
  bool same = after.size == before.size && made.size == before.size && after.modified_ns == before.modified_ns;
  if (!same) return copy_failed(kChangedWhileCopied, source.name, kBackupCopy), false;
  return true;
}

CopyOutcome replace_from(const Held& source, const std::string& target, CopyCheck& check, const FileId& keep,
                         FileId& copy) {
  // The held file at the copy's name (a link, a second name) would be replaced by its own copy.
  if (TempFile::identity_of_name(target) == source.id) return copy_failed(kAccessDenied, source.name, kWriting);
  sys::FileStatus before;
  bool accepted = false;
  if (!read_through(source, check, before, accepted)) return CopyOutcome::failed;
  if (!accepted) return CopyOutcome::not_accepted;

  if (int code = check_replaceable(target); code != 0) return copy_failed(code, target, kBackupCopy);
  if (keep.known() && TempFile::identity_of_name(target) == keep) return copy_failed(kAccessDenied, target, kBackupCopy);

  TempFile temp(target);
  if (int code = temp.open()) return copy_failed(code, target, kBackupCopy);
  if (sys::seek(source.fd, 0) != 0) return copy_failed(errno, source.name, kReading);
  sys::FileStatus made;
  if (!copy_unchanged(source, before, temp, target, made)) return CopyOutcome::failed;

  if (int err = temp.take_bits_of(source.fd)) return copy_failed(err, target, kBackupCopy);
  // The copy shows when its result was written, not when it was copied.
  if (int err = temp.take_time(before.modified_ns)) return copy_failed(err, target, kBackupCopy);
  if (sys::sync(temp.handle()) != 0) return copy_failed(errno, target, kBackupCopy);
  if (int err = temp.commit()) return copy_failed(err, target, kBackupCopy);
  copy = file_id(made);
  return CopyOutcome::copied;
}

}  // namespace shell
