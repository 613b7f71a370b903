// The operations of a channel one by one, without the statement check, for the tests and
// fuzz targets that look at what each of them does (the programs use statements.h).
#pragma once

#include "shell/text/statements.h"
#include "shell/text/text_file.h"

namespace shell {

// The statements' own way to the channel's operations (reset, flush, read_line, skip_line,
// copy_line, read_char, read_int, ...), and the one operation no statement does alone.
struct TextFileTestAccess : detail::StatementAccess {
  // Drops what was written since the last line end.
  static void drop_partial_line(TextFile& f) { f.drop_partial_line(); }
};

}  // namespace shell
