// The bytes that shape text in every channel: the end-of-file byte and the line end pair,
// named once for the readers, the writers and the searches.
#pragma once

#include <string_view>

namespace shell {

// The end-of-file byte: returned by character reads at the end, and the end of any input.
inline constexpr char kEndOfFile = 0x1A;

// A line is written ended by CR LF; on reading it ends at CR, and an LF right after belongs to it.
inline constexpr char kCr = '\r';
inline constexpr char kLf = '\n';
inline constexpr std::string_view kLineEnd = "\r\n";

// True when the two bytes at `p` are the line end pair.
inline bool is_line_end(const char* p) { return p[0] == kCr && p[1] == kLf; }

}  // namespace shell
