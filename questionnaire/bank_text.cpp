// Reads a bank twice through its channel: byte by byte for the offsets, and line by line for
// what a run reads, each line then placed at the bytes it came from.
#include "questionnaire/bank_text.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "shell/text/statements.h"

namespace questionnaire {

int BankText::editor_line(std::size_t at) const {
  auto after = std::upper_bound(editor_starts.begin(), editor_starts.end(), at);
  return static_cast<int>(after - editor_starts.begin());
}

std::string_view BankText::line(int n) const {
  if (n < 1 || static_cast<std::size_t>(n) > lines.size()) return {};
  return lines[static_cast<std::size_t>(n - 1)].text;
}

namespace {

// Where an editor starts its lines: after an LF, after a CR LF, and after a lone CR.
std::vector<std::size_t> editor_line_starts(std::string_view bytes) {
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bool ends = bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'));
    if (ends) starts.push_back(i + 1);  // a line after the last line end is where a 0x1A sits
  }
  return starts;
}

// Every byte before the end, as the character reader gives them.
std::string all_bytes(shell::TextFile& bank) {
  std::string bytes;
  shell::open_to_read(bank);
  for (char c; (c = shell::read_char(bank)) != shell::kEndOfFile;) bytes.push_back(c);
  shell::close(bank);
  return bytes;
}

}  // namespace

BankText read_bank_text(const std::string& name) {
  shell::TextFile bank(name);
  BankText text;
  text.bytes = all_bytes(bank);
  text.editor_starts = editor_line_starts(text.bytes);

  // The lines, read as a run reads them; the bytes behind each give the next one's start.
  shell::open_to_read(bank);
  std::size_t at = 0;
  const std::string_view bytes = text.bytes;
  while (at < bytes.size()) {
    RunLine line{at, shell::read_whole_line(bank)};
    at = std::min(at + line.text.size(), bytes.size());
    // The line ends at a CR, with the LF that may follow it, or at the end.
    if (bytes.substr(at, 2) == "\r\n")
      at += 2;
    else if (bytes.substr(at, 1) == "\r")
      ++at;
    bool moved = at > line.at;  // a file that changed between the reads ends the lines here
    text.lines.push_back(std::move(line));
    if (!moved) break;
  }
  shell::close(bank);

  // The channel ends the input at a 0x1A without a trace: the file's size tells what follows.
  std::error_code error;
  std::uintmax_t size = std::filesystem::file_size(bank.name(), error);
  if (!error && size > text.bytes.size()) {
    text.eof_byte = true;
    text.bytes_after = size - text.bytes.size() - 1;
  }
  return text;
}

}  // namespace questionnaire
