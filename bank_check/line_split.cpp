// Splits a bank's bytes into run lines with the channel's own line-end search and line rules
// (a CR ends a line and takes an LF right after it, a 0x1A ends the input).
#include "bank_check/line_split.h"

#include "platform/line_rules.h"
#include "shell/text/line_scan.h"

namespace bank_check {
namespace {

// The line ends listed by one search: short lines are taken many to a search.
constexpr std::size_t kStopsListed = 64;

}  // namespace

LineSplit::LineSplit(BankText& bank, bool report, bool keep_lines)
    : bank_(bank), report_(report), keep_lines_(keep_lines), summary_(bank, report) {}

bool LineSplit::take(std::string_view piece) {
  if (ended_ || piece.empty()) return !ended_;
  std::size_t at = 0;
  if (after_cr_) {
    after_cr_ = false;
    if (piece[0] == shell::kLf) ++bank_.bytes, at = 1;  // the LF of the CR that ended the last piece
  }
  std::size_t stops[kStopsListed];
  Shape shapes[kStopsListed];
  while (at < piece.size()) {
    const std::size_t from = at;
    const std::size_t listed = shell::scan::file_line_stops(piece.data() + from, piece.size() - from, stops, kStopsListed);
    summary_.plain_shapes(piece, at, from, stops, listed, shapes);
    for (std::size_t k = 0; k < listed && !ended_; ++k) {
      const std::size_t stop = from + stops[k];
      // A short plain line, the usual one, is summed up at once.
      if (!in_line_ && shapes[k] != LineSummary::kNotPlain) {
        const std::size_t end = piece[stop + 1] == shell::kLf ? 2 : 1;
        plain_line(std::string_view(piece.data() + at, stop - at), shapes[k], end);
        at = stop + end;
        continue;
      }
      at = take_line(piece, at, stop);
    }
    if (ended_) break;
    if (listed < kStopsListed) {
      if (at < piece.size()) take_line(piece, at, piece.size());  // the line goes on in the next piece
      break;
    }
  }
  return !ended_;
}

void LineSplit::finish() {
  if (in_line_) {
    in_line_ = false;
    if (summary_.size() > 0) end_line(summary_.finish(), 0);
  }
  bank_.end_line = editor_;
  bank_.last_byte_line = bank_.bytes == 0 ? 1 : editor_ - (ends_at_break_ ? 1 : 0);
}

// Takes the bytes from `at` to the line's stop (a CR or a 0x1A), or to the piece's end when the
// line goes on; returns where the next line starts.
std::size_t LineSplit::take_line(std::string_view piece, std::size_t at, std::size_t stop) {
  if (!in_line_ && stop < piece.size()) {
    // A whole line.
    summary_.start(editor_, keeps_text());
    summary_.add(piece.substr(at, stop - at), at);
    const std::size_t end = line_end(piece, stop);
    if (stop > at || end > 0) end_line(summary_.finish(), end);
    return stop + end;
  }
  if (!in_line_) {
    summary_.start(editor_, keeps_text());
    in_line_ = true;
  }
  if (stop > at) summary_.add(piece.substr(at, stop - at), at);
  if (stop == piece.size()) return stop;
  const std::size_t end = line_end(piece, stop);
  in_line_ = false;
  if (summary_.size() > 0 || end > 0) end_line(summary_.finish(), end);
  return stop + end;
}

// The bytes of the line end at `stop`: 0 for a 0x1A (the input ends), 2 for CR LF, 1 for a CR
// (whose LF may start the next piece).
std::size_t LineSplit::line_end(std::string_view piece, std::size_t stop) {
  if (piece[stop] != shell::kCr) {
    ended_ = true;
    return 0;
  }
  if (stop + 1 == piece.size()) {
    after_cr_ = true;
    return 1;
  }
  return shell::is_line_end(piece.data() + stop) ? 2 : 1;
}

// A code line among the first 400 keeps its text for the report.
bool LineSplit::keeps_text() const {
  return report_ && bank_.line_count < static_cast<std::uint64_t>(kBankLines) &&
         bank_.line_count % kBlockLines == 0;
}

// Counts the summary's finished line, ended by `end` bytes.
void LineSplit::end_line(RunLine& line, std::size_t end) {
  count_line(shape_bits(line.shape), line.size, summary_.lfs(), summary_.last_byte(), end);
  if (keep_lines_ && bank_.lines.size() <= static_cast<std::size_t>(kBankLines)) bank_.lines.push_back(std::move(line));
}

// Counts the short plain line `bytes` of the shape `shape`, ended by `end` bytes: no tab, no
// control byte, no LF; a code line's text kept whole.
void LineSplit::plain_line(std::string_view bytes, Shape shape, std::size_t end) {
  if (keep_lines_ && bank_.lines.size() <= static_cast<std::size_t>(kBankLines)) {
    RunLine& line = bank_.lines.emplace_back();
    line.editor_line = editor_;
    line.size = line.columns = bytes.size();
    line.shape = line_shape(shape);
    if (keeps_text()) line.text.assign(bytes);
  }
  count_line(shape, bytes.size(), 0, static_cast<unsigned char>(bytes.back()), end);
}

// Counts a line of `size` bytes holding `lfs` lone LFs, its last byte `last`, ended by `end` bytes.
void LineSplit::count_line(Shape shape, std::uint64_t size, std::uint64_t lfs, unsigned char last,
                           std::size_t end) {
  if (packed_block_ < bank_.packed.size()) {
    bank_.packed[packed_block_] |= static_cast<std::uint64_t>(shape) << packed_lane_;
    packed_lane_ += 8;
    if (packed_lane_ == 8 * kBlockLines) packed_lane_ = 0, ++packed_block_;
  } else if ((shape & kEmptyBit) == 0) {
    ++bank_.filled_after;
  }
  // LF, CR LF and CR each end an editor line; within a run line every LF is a lone one.
  editor_ += static_cast<int>(lfs) + (end > 0 ? 1 : 0);
  ends_at_break_ = end > 0 || last == shell::kLf;
  bank_.bytes += size + end;
  ++bank_.line_count;
}

}  // namespace bank_check
