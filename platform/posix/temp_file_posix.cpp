// The temporary file on POSIX systems: unnamed (O_TMPFILE), or named (locked under a private
// name first where it replaces a file); given the source's bits and group, linked or renamed
// to its name, the folder synced.
#include "platform/temp_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/posix/exit_guard_posix.h"
#include "platform/posix/sys_posix.h"
#include "platform/temp_names.h"

namespace shell {
namespace {


sys::FileId id_of(const struct stat& st) { return {st.st_dev, st.st_ino}; }

// Tries the names of `form` for `stem` in turn with `make`, which fails with EEXIST on a taken
// name; the name taken goes to `taken`, guarded as `guarded(name)` (a file killed before this
// is removed by a later run).
template <class Make, class Guarded>
int take_name(const std::string& stem, const TempNameForm& form, std::string& taken, Make make, Guarded guarded) {
  for (int n = 0; n < tries_of(form); ++n) {
    std::string name = temp_name(stem, form, static_cast<std::uint64_t>(::getpid()), n);
    if (make(name) == 0) {
      taken = name;
      guard_temp_name(guarded(name).c_str());
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

std::string as_is(const std::string& name) { return name; }

// True when `err` is the failure of an unnamed file where the file system makes none.
bool no_unnamed_files(int err) { return err == EOPNOTSUPP || err == EISDIR; }

// Has the folder's entries (the rename) reach the disk.
int sync_folder_named(const std::string& folder) {
  int fd = sys::open_path(folder, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return sys::open_failure_code(errno, folder);
  int err = sys::sync(fd) == 0 ? 0 : errno;
  sys::close(fd);
  return err;
}

}  // namespace

const int TempFile::kNameTaken = EEXIST;

sys::FileId TempFile::identity_of_name(const std::string& target) {
  struct stat st;
  return sys::link_status(target, st) == 0 ? id_of(st) : sys::FileId{};
}

TempFile::~TempFile() {
  if (fd_ != sys::kNoHandle) sys::close(fd_);
  if (temp_.empty()) return;
  if (!committed_) sys::remove_name(dir_, temp_);
  unguard_temp_name();
}

int TempFile::open(bool user_alone) {
  // Creates the named file `name` of the file's folder as the file: 0, or -1 with errno set.
  auto create_named = [&](const std::string& name) {
    sys::Handle made = sys::create_file(dir_, name, sys::NewFile::named, user_alone);
    if (made != sys::kNoHandle) fd_ = made;
    return made == sys::kNoHandle ? -1 : 0;
  };
  if (in_folder()) {
    // A new file of an open folder: unnamed, or hidden under a temporary name of its own.
    const std::string shown = folder_ + "/" + target_;
    fd_ = sys::create_file(dir_, ".", sys::NewFile::unnamed, user_alone);
    if (fd_ != sys::kNoHandle) return 0;
    if (!no_unnamed_files(errno)) return sys::open_failure_code(errno, shown);
    int err = take_name(hidden_stem(target_), form_, temp_, create_named,
                        [&](const std::string& name) { return folder_ + "/" + name; });
    return err == 0 ? 0 : sys::open_failure_code(err, shown);
  }
  fd_ = sys::create_file(sys::kNoHandle, sys::folder_of(target_), sys::NewFile::unnamed, user_alone);
  if (fd_ == sys::kNoHandle && !no_unnamed_files(errno)) return sys::open_failure_code(errno, target_);
  if (fd_ != sys::kNoHandle)
    return sys::lock(static_cast<int>(fd_), true) == 0 ? 0 : sys::open_failure_code(errno, target_);
  // No unnamed files here: a named one, created and locked under a private name, and only
  // then given its temporary name; the cleanup of another run leaves both names of a live
  // run's file.
  if (int err = take_name(target_, kCopyPrivate, temp_, create_named, as_is)) return sys::open_failure_code(err, target_);
  if (sys::lock(static_cast<int>(fd_), true) != 0) return sys::open_failure_code(errno, target_);
  std::string private_name = temp_;
  int err = take_name(
      target_, kCopyTemp, temp_,
      [&](const std::string& name) { return sys::name_file(fd_, sys::kNoHandle, private_name, name, false); }, as_is);
  return err == 0 ? 0 : sys::open_failure_code(err, target_);
}

int TempFile::take_bits_of(sys::Handle from) {
  struct stat source, made;
  if (sys::status(static_cast<int>(from), source) != 0 || sys::status(static_cast<int>(fd_), made) != 0) return errno;
  // The file is the source's: its group too, or, where the group cannot be given, no group
  // bits (the user's own group must not read what the source's group alone could).
  mode_t mode = source.st_mode & 0777;
  if (made.st_gid != source.st_gid && sys::change_group(static_cast<int>(fd_), source.st_gid) != 0) {
    // Refused: not a group of the user's (EPERM), or one that the user's namespace does not
    // map (EINVAL: a sandbox that maps the user's own group alone shows others as nogroup).
    if (errno != EPERM && errno != EINVAL) return errno;
    mode &= ~static_cast<mode_t>(S_IRWXG);
  }
  return sys::change_mode(static_cast<int>(fd_), mode) == 0 ? 0 : errno;
}

int TempFile::keep_private() { return sys::change_mode(static_cast<int>(fd_), 0600) == 0 ? 0 : errno; }

int TempFile::take_time(std::int64_t modified_ns) {
  return sys::set_modified(static_cast<int>(fd_), modified_ns) == 0 ? 0 : errno;
}

int TempFile::commit() {
  // An unnamed file gets its temporary name only now, complete.
  if (temp_.empty())
    if (int err = take_name(
            target_, kCopyTemp, temp_,
            [&](const std::string& name) { return sys::name_file(fd_, sys::kNoHandle, "", name, false); }, as_is))
      return err;
  if (sys::name_file(fd_, sys::kNoHandle, temp_, target_, true) != 0) return errno;
  unguard_temp_name();
  committed_ = true;
  return sync_folder();
}

int TempFile::name_if_free(const std::string& name) {
  // Either way the name is taken only if it is free: a link, or a rename that replaces nothing.
  if (sys::name_file(fd_, dir_, temp_, name, false) != 0) return errno;
  committed_ = true;
  return 0;
}

int TempFile::sync_folder() {
  if (!in_folder()) return sync_folder_named(sys::folder_of(target_));
  return sys::sync(dir_) == 0 ? 0 : errno;
}

int TempFile::rename_if_free(sys::Handle dir, const std::string&, const std::string& from, const std::string& to) {
  if (sys::name_file(sys::kNoHandle, dir, from, to, false) != 0) return errno;
  return sys::sync(dir) == 0 ? 0 : errno;
}

}  // namespace shell
