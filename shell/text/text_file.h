// A text channel: the console input, the console output, or a named file, with its buffer.
// Operations record failures as the pending I/O error; statements.h checks them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/cp850.h"
#include "platform/line_rules.h"
#include "platform/sys.h"
#include "shell/text/checked_open.h"

namespace shell {

namespace detail {
// The statements' way to a channel's operations (statements.h).
class StatementAccess;
}  // namespace detail

// Bytes a channel's buffer holds: what one read asks for, and what is written out at once.
// Fuzz builds set a small buffer so that short inputs cross refills.
#ifdef SHELL_TEXT_BUFFER_SIZE
inline constexpr std::size_t kBufferSize = SHELL_TEXT_BUFFER_SIZE;
#else
inline constexpr std::size_t kBufferSize = 64 * 1024;
#endif

// Longest file name kept by assign(); a longer one is cut.
inline constexpr std::size_t kMaxFileName = 259;

// Names a file whole, past kMaxFileName: a name from the command line, not one typed at the
// console (which the dialogs' rule cuts).
struct WholeName {
  std::string_view name;
};

class TextFile {
 public:
  // What a channel is open for, if anything.
  enum class Mode { closed, input, output };

  // A closed file channel for `name` (cut to kMaxFileName bytes).
  explicit TextFile(std::string_view name = {});
  // A closed file channel for the whole name.
  explicit TextFile(WholeName name);
  // A console channel over an open handle; it is never closed by the channel.
  static std::unique_ptr<TextFile> console(sys::Handle fd, Mode mode);
  // Closes an open file, writing out what is buffered; failures here are not reported.
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Names the file that the next open uses.
  void assign(std::string_view name);
  // Names the whole file name that the next open uses.
  void assign(WholeName name) { name_.assign(name.name); }
  // The file name given (empty for a console).
  const std::string& name() const { return name_; }
  // How the channel is open now.
  Mode mode() const { return mode_; }
  // The file this channel opened last (safe_open.h); kept after it is closed.
  const FileId& identity() const { return identity_; }
  // The open file's handle, for a copy made from it while it is held; kNoHandle when closed.
  sys::Handle handle() const { return mode_ == Mode::closed || console_ ? sys::kNoHandle : fd_; }
  // True once a write of this named file failed (it writes nothing more).
  bool write_failed() const { return broken_ != 0; }
  // True once a read of this channel failed since it was opened.
  bool read_failed() const { return read_failed_; }

  // --- Input left on the channel ---
  // True once the channel has reached its end and every byte before it was consumed.
  // Every consumed byte was checked, so a 0x1A at the position is the end.
  bool ended() const { return pos_ < len_ ? mode_ == Mode::input && buf_[pos_] == kEndOfFile : eof_; }
  // Drops the input buffered and not yet consumed (what was typed ahead on a terminal); an
  // input that has ended, or reaches its end in what is dropped, stays ended.
  void drop_typed_ahead();
  // True when nothing but blanks (bytes up to 0x20) is left before the end of the input.
  // The blanks are consumed, as the integer reader would, waiting for input as it would.
  bool only_blanks_left();

  // --- Console channels working together ---
  // Has the output `output` written out before this input reads from the system again, so
  // that what a dialog asks is shown before its answer is awaited; nothing is written when
  // nothing is buffered, and an input whose bytes are all there reads on without it.
  void tie(TextFile& output) { tied_ = &output; }
  // For the process's own console output when it goes to a pipe or a file (a terminal is
  // written at each statement): an event that ends the program writes its buffered whole
  // lines first (exit_guard.h). Kept until the channel is destroyed.
  void guard_whole_lines();

 private:
  // The statements (statements.h) are the way to the operations below: each of them is
  // followed by the statement check there.
  friend class detail::StatementAccess;
  // Tests and fuzz targets reach the operations one by one (tests/text_file_access.h).
  friend struct TextFileTestAccess;

  // --- Opening and closing ---
  // Opens the named file for reading, at its first byte (several readers may share it).
  // Only a regular file is opened, and a link only as open_named() allows (safe_open.h).
  void reset();
  // reset(), refused with kAccessDenied before the file is locked when the name leads to
  // the file `a` or `b`.
  void reset(const FileId& a, const FileId& b);
  // Creates the named file empty, or empties it; nobody else may hold it open meanwhile.
  // The same rules as reset(); nothing is emptied before they are checked.
  void rewrite();
  // rewrite(), refused with kAccessDenied before anything is emptied when the name leads to
  // the file `other` (through any name, link or hard link).
  void rewrite(const FileId& other);
  // Opens the named file for writing as rewrite(other) does, but leaves what it holds: the
  // caller may read it through handle() before empty() empties it. Until then a signal that
  // ends the program cuts nothing.
  void hold(const FileId& other);
  // Empties a file held by hold(), and writes from its start; from then on, as rewrite().
  void empty();
  // Writes out what is buffered and closes the file. A file channel destroyed without its
  // close (a failure on the way out) first drops its partial line (drop_partial_line()).
  // While a file is open for writing, a signal that ends the program cuts it back to its
  // last whole line (exit_guard.h).
  void close();

  // --- Output ---
  // The bytes of a text, one byte, a 32-bit integer, a real in a fixed-width field.
  void write_text(std::string_view text);
  void write_char(char c);
  void write_int(std::int32_t value);
  void write_fixed(double value, int width);
  // Writes CR LF.
  void end_line();
  // Writes out what is buffered.
  void flush();
  // Writes out what is buffered and has a named file's data reach its disk (fsync).
  void sync();
  // Drops what was written since the last line end: from the buffer, and from a named file
  // (a console keeps what it has already shown), so that a line whose input failed half-way
  // is not left partly written.
  void drop_partial_line();
  // Ends a statement: a console shown on a terminal gets its output at once.
  void end_statement();

  // --- Input ---
  // Up to, not including, the next line end, or up to the end.
  std::string read_line();
  // The same into `line`, reusing its storage.
  void read_line(std::string& line);
  // The same keeping at most `limit` bytes of the line; the rest of it is still consumed.
  void read_line(std::string& line, std::size_t limit);
  // Consumes up to and including the next line end; stops quietly at the end.
  void skip_line();
  // Consumes n lines, as n skip_line() would.
  void skip_lines(std::size_t n);
  // Writes the bytes up to, not including, the next line end to `to`, in pieces straight
  // from the buffer, so that no line is held whole. When the read fails half-way, the part
  // already written is dropped from `to` (see drop_partial_line()) and the result is false.
  bool copy_line(TextFile& to);
  // Hands the bytes not yet consumed to `sink` as they are, a buffer at a time, with no line
  // or 0x1A rule, until the end or until `sink` returns false; all it was handed is consumed.
  void read_bytes_in_pieces(const std::function<bool(std::string_view)>& sink);
  // The size in bytes of the open file (its status); 0 after a failure, which is recorded.
  std::uint64_t file_size();
  // The next byte, or kEndOfFile without advancing at the end.
  char read_char();
  // Skips bytes up to 0x20, reads a token of at most 32 bytes and converts it (0 at the end).
  std::int32_t read_int();

  // --- The buffer and the handle ---
  void open_as(Mode mode, OpenFor how, const FileId& refuse, const FileId& refuse_too = {});
  bool available();
  bool refill();
  void settle();
  void end_at(std::size_t at);
  std::size_t find_line_end(std::size_t from) const;
  void finish_line_end(std::size_t stop);
  void put(const char* data, std::size_t n);
  void write_out(const char* data, std::size_t n);
  void cut_to(std::uint64_t length);
  void release();

  std::string name_;
  FileId identity_;
  Mode mode_ = Mode::closed;
  sys::Handle fd_ = sys::kNoHandle;
  bool console_ = false;      // console channel: fd is not ours; a lone LF ends a line
  bool interactive_ = false;  // output shown on a terminal: flushed at each statement
  Charset display_ = Charset::cp850;  // output shown converted from code page 850 on a terminal
  bool eof_ = false;          // the end was reached (sticky); a 0x1A is found by the read reaching it
  bool read_failed_ = false;  // a read of the channel failed
  bool drop_lf_ = false;      // a CR ended the last skip at the buffer's end: drop a following LF
  std::unique_ptr<char[]> buf_;
  std::size_t cap_ = 0, pos_ = 0, len_ = 0;
  // Output offsets: bytes that reached the file, the end of the last line ended (buffered or
  // not), and the end of the last whole line that reached the file.
  std::uint64_t written_ = 0, line_mark_ = 0, line_reached_ = 0;
  int broken_ = 0;  // the error of a failed write of a named file: it writes nothing more
  TextFile* tied_ = nullptr;  // an output written out before this input refills
  bool guarded_ = false;      // a console output whose whole lines an ending event writes
};

}  // namespace shell
