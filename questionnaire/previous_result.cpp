// The shape check of a complete result and its copy, both streamed through the text layer's
// channels one byte at a time (bounded memory, whatever the file holds).
#include "questionnaire/previous_result.h"

#include <cstring>

#include "questionnaire/scores.h"
#include "shell/text/replacement.h"
#include "shell/text/statements.h"
#include "shell/text/sys.h"

namespace questionnaire {

using shell::TextFile;

namespace {

constexpr int kResultLines = 164;
constexpr int kFirstScoreLine = kResultLines - 3;

// Reads `in` to its end (or to the first byte that rules a complete result out), writing
// every byte read to `copy` when given. True when it held a complete result.
bool scan_result(TextFile& in, TextFile* copy) {
  int line = 1;            // the line being read
  std::size_t column = 0;  // bytes of it read so far
  bool after_cr = false;   // the last byte was the CR of a line end
  for (;;) {
    char c = shell::read_char(in);
    if (c == shell::kEndOfFile && in.ended()) return line == kResultLines + 1 && column == 0 && !after_cr;
    if (line > kResultLines) return false;
    if (copy) shell::write(*copy, c);
    const char* label = line >= kFirstScoreLine ? kScoreLabels[line - kFirstScoreLine] : nullptr;
    if (after_cr) {
      if (c != '\n') return false;
      if (label && column < std::strlen(label)) return false;
      ++line;
      column = 0;
      after_cr = false;
    } else if (c == '\r') {
      after_cr = true;
    } else {
      if (label && column < std::strlen(label) && c != label[column]) return false;
      ++column;
    }
  }
}

}  // namespace

void keep_previous_result(const char* result, const char* copy, const shell::FileId& bank) {
  TextFile from(result);
  from.reset();
  if (int code = shell::take_io_error(); code == shell::kFileNotFound) {
    return;  // no result yet: nothing to keep
  } else {
    shell::set_io_error(code);
    shell::io_check();
  }
  bool complete = scan_result(from, nullptr);
  shell::FileId scanned = from.identity();
  shell::close(from);
  if (!complete) return;

  // The file the rename would take the copy's name from must not be the bank.
  struct stat st;
  bool holds_bank =
      bank.known() && shell::sys::link_status(copy, st) == 0 && shell::FileId{st.st_dev, st.st_ino} == bank;
  if (holds_bank) {
    shell::set_io_error(shell::kAccessDenied);
    shell::io_check();
  }

  // The copy reads the file again and checks it again: it is committed only when the
  // bytes written are a complete result of the same file.
  shell::Replacement to(copy);
  shell::io_check();
  shell::reset(from);
  complete = scan_result(from, &to.file()) && from.identity() == scanned;
  shell::close(from);
  if (complete) {
    to.commit();
    shell::io_check();
    // A result name that leads to the copy's name (a link to it) would have the copy emptied
    // by the run: the run stops here, with the last complete result in the copy.
    bool leads_to_copy =
        shell::sys::path_status(result, st) == 0 && shell::FileId{st.st_dev, st.st_ino} == to.file().identity();
    if (leads_to_copy) {
      shell::set_io_error(shell::kAccessDenied);
      shell::io_check();
    }
  }
}

}  // namespace questionnaire
