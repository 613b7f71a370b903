// The durable copy: the source read through its check, then copied into a temporary file
// (temp_copy.h, each system's own), given the source's bits, synced and renamed over the
// target, the same steps and refusals on every system.
#include "shell/text/durable_copy.h"

#include <cerrno>
#include <memory>
#include <string_view>

#include "shell/text/io_failure.h"
#include "shell/text/sys.h"
#include "shell/text/temp_copy.h"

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

CopyOutcome replace_from(const std::string& source, const std::string& target, CopyCheck& check,
                         const FileId& keep, FileId& copy) {
  ScopedHandle in;
  FileId source_id;
  in.fd = open_named(source, OpenFor::reading, FileId{}, source_id);
  if (in.fd == sys::kNoHandle) {
    if (pending_io_error() == kFileNotFound) {
      take_io_error();
      return CopyOutcome::no_source;
    }
    note_io_file(source, kReading);  // with the cause the open gave, if any
    return CopyOutcome::failed;
  }
  sys::FileStatus before;
  if (sys::status(in.fd, before) != 0) return copy_failed(errno, source, kReading);

  auto buf = std::make_unique_for_overwrite<char[]>(kPiece);
  bool open = true;
  while (open) {
    std::ptrdiff_t n = sys::read(in.fd, buf.get(), kPiece);
    if (n < 0) return copy_failed(errno, source, kReading);
    if (n == 0) break;
    open = check.take(std::string_view(buf.get(), static_cast<std::size_t>(n)));
  }
  if (!open || !check.accept()) return CopyOutcome::not_accepted;

  if (int code = check_replaceable(target); code != 0) return copy_failed(code, target, kBackupCopy);
  if (keep.known() && TempCopy::identity_of_name(target) == keep) return copy_failed(kAccessDenied, target, kBackupCopy);

  TempCopy temp(target);
  if (int code = temp.open()) return copy_failed(code, target, kBackupCopy);
  if (sys::seek(in.fd, 0) != 0) return copy_failed(errno, source, kReading);
  if (int err = temp.fill_from(in.fd, buf.get(), kPiece)) return copy_failed(err, target, kBackupCopy);
  // Copied only if the source did not change meanwhile: the bytes copied are those checked.
  sys::FileStatus after, made;
  if (sys::status(in.fd, after) != 0) return copy_failed(errno, source, kReading);
  if (sys::status(temp.handle(), made) != 0) return copy_failed(errno, target, kBackupCopy);
  bool same = after.size == before.size && made.size == before.size && after.modified_ns == before.modified_ns;
  if (!same) return CopyOutcome::not_accepted;

  if (int err = temp.take_bits_of(in.fd)) return copy_failed(err, target, kBackupCopy);
  if (sys::sync(temp.handle()) != 0) return copy_failed(errno, target, kBackupCopy);
  // The source goes first: where an open file's name cannot be replaced (Windows), a source
  // that is the target itself (a hard link) would refuse the rename.
  sys::close(in.fd);
  in.fd = sys::kNoHandle;
  if (int err = temp.commit()) return copy_failed(err, target, kBackupCopy);
  copy = file_id(made);

  // A source name that leads to the copy's name (a link to it) would have the copy emptied.
  if (identity_at(source) == copy) return copy_failed(kAccessDenied, source, kWriting);
  return CopyOutcome::copied;
}

}  // namespace shell
