// Reads a bank once through its channel, a buffer at a time, split into the lines a run reads;
// the file's size tells what a 0x1A leaves unread.
#include "bank_check/bank_text.h"

#include <algorithm>

#include "bank_check/line_split.h"
#include "bank_check/source_charset.h"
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

namespace {

// The editor line of byte `at` of the bank `name`, read again: LF, CR LF and CR each end one.
int editor_line_of(const std::string& name, std::uint64_t at) {
  shell::TextFile file(shell::WholeName{name});
  shell::open_to_read(file);
  int line = 1;
  std::uint64_t offset = 0;
  bool after_cr = false;
  shell::read_bytes_in_pieces(file, [&](std::string_view piece) {
    for (char c : piece) {
      if (offset++ == at) return false;
      line += c == '\r' || (c == '\n' && !after_cr);
      after_cr = c == '\r';
    }
    return true;
  });
  shell::close(file);
  return line;
}

}  // namespace

BankText read_bank_text(const std::string& name, BankRead read) {
  shell::TextFile file(shell::WholeName{name});
  BankText bank;
  if (read != BankRead::shapes) bank.lines.reserve(static_cast<std::size_t>(kBankLines) + 1);  // shapes keep no line
  shell::open_to_read(file);
  const std::uint64_t size = shell::file_size(file);
  LineSplit split(bank, read == BankRead::report, read != BankRead::shapes);
  CodePageSigns signs;
  shell::read_bytes_in_pieces(file, [&split, &signs](std::string_view piece) {
    signs.take(piece);
    return split.take(piece);
  });
  split.finish();
  shell::close(file);
  bank.windows_1252 = signs.windows_1252();
  if (bank.windows_1252 && read != BankRead::shapes) {
    bank.cp1252_line = editor_line_of(name, signs.first_cp1252_at());
    bank.cp1252_first = static_cast<char>(signs.first_cp1252_byte());
  }
  // The channel ends the input at a 0x1A without a trace: the file's size tells what follows.
  if (size > bank.bytes) {
    bank.eof_byte = true;
    bank.bytes_after = size - bank.bytes - 1;
  }
  return bank;
}

}  // namespace bank_check
