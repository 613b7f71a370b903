// Replacing a file and keeping the old one: compared, the new bytes made whole in a temporary
// file, the old file moved to a free name, the new one renamed into place.
#include "shell/text/replace_keeping.h"

#include <cerrno>
#include <string_view>

#include "platform/sys.h"
#include "platform/temp_file.h"
#include "shell/text/checked_open.h"
#include "shell/text/durable_copy.h"
#include "shell/text/io_failure.h"
#include "shell/text/kept_copy.h"

namespace shell {
namespace {

// Accepts a file that holds exactly `bytes`.
class SameBytes : public CopyCheck {
 public:
  explicit SameBytes(std::string_view bytes) : bytes_(bytes) {}
  bool take(std::string_view got) override {
    if (at_ + got.size() > bytes_.size() || bytes_.substr(at_, got.size()) != got) return false;
    at_ += got.size();
    return true;
  }
  bool accept() override { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// 1 when `target` exists and holds `bytes`, 0 when it holds others or is missing (`exists`
// says which), -1 on a failure left pending.
int compare_with(const std::string& target, std::string_view bytes, bool& exists) {
  ScopedHandle in;
  FileId id;
  in.fd = open_named(target, OpenFor::reading, FileId{}, id);
  exists = in.fd != sys::kNoHandle;
  if (!exists) {
    if (pending_io_error() != kFileNotFound) {
      note_io_file(target, kReading);
      return -1;
    }
    take_io_error();
    return 0;
  }
  SameBytes check(bytes);
  bool same = false;
  if (int err = check_bytes(in.fd, check, same)) {
    copy_failed(err, target, kReading);
    return -1;
  }
  return same ? 1 : 0;
}

}  // namespace

bool replace_keeping(const std::string& target, std::string_view bytes, const std::string& bits_from,
                     const std::function<std::string(int)>& kept_name, Replaced& replaced) {
  if (int code = check_replaceable(target); code != 0) return copy_failed(code, target, kWriting), false;
  bool exists = false;
  const int same = compare_with(target, bytes, exists);
  if (same < 0) return false;
  if (same == 1) {
    replaced.same = true;
    return true;
  }
  ScopedHandle bits;
  FileId bits_id;
  bits.fd = open_named(bits_from, OpenFor::reading, FileId{}, bits_id);
  if (bits.fd == sys::kNoHandle) {
    note_io_file(bits_from, kReading);
    return false;
  }
  TempFile temp(target);
  if (int code = temp.open()) return copy_failed(code, target, kWriting), false;
  if (sys::write_all(temp.handle(), bytes.data(), bytes.size()) != 0) return copy_failed(errno, target, kWriting), false;
  if (int err = temp.take_bits_of(bits.fd)) return copy_failed(err, target, kWriting), false;
  if (sys::sync(temp.handle()) != 0) return copy_failed(errno, target, kWriting), false;
  // Closed first: where an open file's name cannot change (Windows), it may be the target.
  sys::close(bits.fd);
  bits.fd = sys::kNoHandle;
  if (exists) {
    auto keep_at = [&](const std::string& name) {
      if (sys::rename_new(target, name) == 0) return 0;
      return sys::name_taken(errno) ? TempFile::kNameTaken : errno;
    };
    std::string name;
    if (int err = take_free_name(kept_name, keep_at, name)) return copy_failed(err, name, kWriting), false;
    replaced.kept = name;
  }
  if (int err = temp.commit()) {
    if (!replaced.kept.empty()) sys::rename_new(replaced.kept, target);
    replaced.kept.clear();
    return copy_failed(err, target, kWriting), false;
  }
  return true;
}

}  // namespace shell
