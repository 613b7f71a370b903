// A bank as its author wrote it, in any editor, made into the programs' form (code page 850,
// CR LF ends, no blank line between questions, plain forms for what 850 lacks), changes listed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bank_check/source_charset.h"

namespace bank_check {

// One kind of character changed on one line of the source.
struct CharChange {
  int line;           // the source's line (1 for the first; LF, CR LF and CR each end one)
  char32_t code;      // the character (U+FFFD for bytes that were no UTF-8)
  std::string plain;  // what it became ("?" for a character with no plain form)
  int count;          // how many times on that line
};

struct Conversion {
  SourceCharset charset = SourceCharset::cp850;
  bool guessed = true;                // told from the bytes, not given
  bool byte_order_mark = false;       // a UTF-8 byte-order mark was dropped
  int blank_lines_removed = 0;        // blank lines between questions, and at the end
  int lines = 0;                      // lines written
  std::string bank;                   // the new bank: code page 850, each line ended by CR LF
  std::vector<CharChange> changes;    // by line, then in the order first met
};

// Converts `source` read in `given`, or in the charset its bytes tell when none is given.
// Any of LF, CR LF and CR ends a line. Lines 6, 12, 18, ... (the author's blank line after
// each question) are removed only when every one of them is blank, and blank lines at the end
// past the 400th line kept; any other line is kept as it is, so that a bank of the wrong size
// is converted all the same and the check tells its size.
Conversion convert_bank(std::string_view source, std::optional<SourceCharset> given);

}  // namespace bank_check
