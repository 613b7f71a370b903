// Reads a bank once through its channel, a line at a time in pieces, and keeps a summary of
// each line a run asks for; the file's size tells what a 0x1A leaves unread.
#include "bank_check/bank_text.h"

#include <algorithm>
#include <functional>

#include "bank_check/line_summary.h"
#include "shell/text/statements.h"

namespace bank_check {

int RunLine::editor_line_at(std::size_t at) const {
  auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(at, text.size()));
  return editor_line + static_cast<int>(std::count(text.begin(), end, '\n'));
}

std::string_view BankText::line(int n) const {
  if (n < 1 || static_cast<std::size_t>(n) > lines.size()) return {};
  return lines[static_cast<std::size_t>(n - 1)].text;
}

BankText read_bank_text(const std::string& name, BankRead read) {
  shell::TextFile file(name);
  BankText bank;
  bank.lines.reserve(static_cast<std::size_t>(kBankLines) + 1);
  shell::open_to_read(file);
  const std::uint64_t size = shell::file_size(file);
  const bool report = read == BankRead::report;
  LineSummary summary(bank, report);
  const std::function<void(std::string_view)> sink = [&](std::string_view piece) { summary.add(piece); };
  int editor = 1;              // the editor line the next line starts on
  bool ends_at_break = false;  // the last byte read ends an editor line
  for (;;) {
    const bool code =
        report && bank.line_count < static_cast<std::uint64_t>(kBankLines) && bank.line_count % 5 == 0;
    summary.start(editor, code);
    const std::size_t end = shell::read_line_in_pieces(file, sink);
    if (summary.size() == 0 && end == 0) break;  // nothing more to read
    // LF, CR LF and CR each end an editor line; within a run line every LF is a lone one.
    editor += static_cast<int>(summary.lfs()) + (end > 0 ? 1 : 0);
    ends_at_break = end > 0 || summary.last_byte() == '\n';
    RunLine line = summary.finish();
    bank.bytes += line.size + end;
    if (bank.line_count >= static_cast<std::uint64_t>(kBankLines) && !line.shape.empty) ++bank.filled_after;
    if (bank.lines.size() <= static_cast<std::size_t>(kBankLines)) bank.lines.push_back(std::move(line));
    ++bank.line_count;
    if (end == 0) break;
  }
  shell::close(file);
  bank.end_line = editor;
  bank.last_byte_line = bank.bytes == 0 ? 1 : editor - (ends_at_break ? 1 : 0);
  // The channel ends the input at a 0x1A without a trace: the file's size tells what follows.
  if (size > bank.bytes) {
    bank.eof_byte = true;
    bank.bytes_after = size - bank.bytes - 1;
  }
  return bank;
}

}  // namespace bank_check
