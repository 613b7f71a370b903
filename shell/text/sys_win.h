// The Windows side of the seam, for the text layer's Windows files: a handle's HANDLE,
// a failure's number, and names turned from code page 850 bytes into wide characters.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "shell/text/sys.h"

namespace shell::sys {

inline HANDLE native(Handle h) { return reinterpret_cast<HANDLE>(h); }
inline Handle handle_of(HANDLE h) { return reinterpret_cast<Handle>(h); }

// Sets errno to the last Windows error and returns -1.
int failed();

// The wide-character form of a name typed or written in code page 850 ("r\x82sultat" is
// L"résultat"), as the wide file calls take it.
std::wstring wide_name(std::string_view cp850);

// The status of an open file by its handle; false with errno set on failure.
bool status_of(HANDLE h, FileStatus& st);

// The reparse point of an open file, if it has one (0 otherwise), in `tag`; false when the
// system cannot say. Through a pointer that tests replace: wine makes no reparse points.
using ReparseQuery = bool (*)(HANDLE h, DWORD& tag);
ReparseQuery& reparse_query();

}  // namespace shell::sys
