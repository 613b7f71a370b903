// The kept results' names (formats/kept_name.h) and the copy itself, judged by the
// complete-result rule or, for a run cut short, by the questions it answered.
#include "questionnaire/kept_results.h"

#include <utility>
#include <vector>

#include "formats/complete_result.h"
#include "formats/kept_answers.h"
#include "formats/kept_name.h"
#include "formats/result_format.h"
#include "platform/sys.h"
#include "shell/text/file_look.h"
#include "shell/text/io_failure.h"
#include "shell/text/kept_copy.h"

namespace questionnaire {

namespace {

// The kept results' stamp of a file's last change, to the second.
std::string stamp_at(const shell::sys::FileStatus& st) {
  return formats::kept_stamp(static_cast<std::time_t>(st.modified_ns / 1000000000));
}

// The stamp of the held file's last change; the failure is left pending.
std::string stamp_of(const shell::Held& result) {
  shell::sys::FileStatus st;
  if (shell::sys::status(result.fd, st) != 0) {
    shell::copy_failed(errno, result.name, shell::kReading);
    return {};
  }
  return stamp_at(st);
}

// Copies `result` through `check` under the names of `stamp`, `client` and `incomplete`.
std::string keep_as(const shell::Held& result, shell::CopyCheck& check, const std::string& stamp,
                    const std::string& client, bool incomplete) {
  std::string made;
  const auto name = [&](int n) { return formats::kept_file_name({client, stamp, n, incomplete}); };
  shell::keep_new_copy(result, formats::kResultsFolder, name, check, made);
  shell::io_check();
  return made;
}

// The questions counted, and every byte taken kept for the comparison with the kept results.
class Collected : public shell::CopyCheck {
 public:
  bool take(std::string_view bytes) override {
    bytes_.append(bytes);
    return questions.take(bytes);
  }
  bool accept() override { return questions.accept(); }
  const std::string& bytes() const { return bytes_; }
  formats::KeptAnswers questions;

 private:
  std::string bytes_;
};

// Accepts a file whose bytes are exactly `expected`.
class SameBytes : public shell::CopyCheck {
 public:
  explicit SameBytes(std::string_view expected) : rest_(expected) {}
  bool take(std::string_view bytes) override {
    same_ = same_ && rest_.starts_with(bytes);
    if (same_) rest_.remove_prefix(bytes.size());
    return same_;
  }
  bool accept() override { return same_ && rest_.empty(); }

 private:
  std::string_view rest_;
  bool same_ = true;
};

// The paths of the kept results of `stamp` (any client, number or mark).
std::vector<std::string> kept_of(const std::string& stamp) {
  std::vector<std::string> paths, of_stamp;
  const bool folder = shell::folder_entries(formats::kResultsFolder, "", formats::kKeptExtension, paths);
  shell::io_check();  // a results folder that cannot be read is no folder without kept results
  if (!folder) return of_stamp;
  for (std::string& path : paths) {
    auto name = formats::read_kept_name(std::string_view(path).substr(path.rfind('/') + 1));
    if (name && name->stamp == stamp) of_stamp.push_back(std::move(path));
  }
  return of_stamp;
}

// Whether a kept result of `stamp` holds `bytes`.
bool kept_already(const std::string& stamp, const std::string& bytes) {
  for (const std::string& path : kept_of(stamp)) {
    SameBytes same(bytes);
    shell::FileLook look;
    if (shell::look_at_file(path, same, look) && look.accepted) return true;
    shell::take_io_error();  // a kept result that cannot be read is not this one
  }
  return false;
}

}  // namespace

std::string kept_result_name(std::time_t when, int n) {
  return formats::kept_file_name({"", formats::kept_stamp(when), n, false});
}

std::string keep_result(const shell::Held& result, const std::string& client, bool incomplete) {
  const std::string stamp = stamp_of(result);
  shell::io_check();
  if (incomplete) {
    formats::KeptAnswers check;
    return keep_as(result, check, stamp, client, true);
  }
  formats::CompleteResult check;
  return keep_as(result, check, stamp, client, false);
}

std::string keep_left_result(const shell::Held& result) {
  Collected seen;
  shell::sys::FileStatus st;
  bool accepted = false;
  shell::read_through(result, seen, st, accepted);
  shell::io_check();
  if (!accepted) return {};
  const std::string stamp = stamp_at(st);
  // A complete result that its run could not keep (killed after its scores, or its keep
  // failed) would otherwise live only in the copy, which the run after next replaces. Every
  // start meets one, nearly always kept already: a kept name of its time is taken for it,
  // without reading any kept result. It is marked incomplete when a question has no answer.
  if (seen.questions.complete()) {
    if (!kept_of(stamp).empty()) return {};
    if (seen.questions.answered() == formats::kQuestions) {
      formats::CompleteResult check;
      return keep_as(result, check, stamp, "", false);
    }
    formats::KeptAnswers check;  // its input ended before its last answer
    return keep_as(result, check, stamp, "", true);
  }
  if (kept_already(stamp, seen.bytes())) return {};
  formats::KeptAnswers check;
  return keep_as(result, check, stamp, "", true);
}

std::string give_client(const std::string& name, const std::string& client) {
  auto kept = formats::read_kept_name(name);
  if (!kept) return name;
  std::string made;
  const auto named = [&](int n) { return formats::kept_file_name({client, kept->stamp, n, kept->incomplete}); };
  shell::rename_kept_copy(formats::kResultsFolder, name, named, made);
  shell::io_check();
  return made;
}

}  // namespace questionnaire
