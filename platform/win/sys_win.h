// The Windows side of the seam, for the platform's Windows files: a handle's HANDLE,
// a failure's number, and names turned from UTF-8 into the wide form the system takes.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/sys.h"

namespace shell::sys {

inline HANDLE native(Handle h) { return reinterpret_cast<HANDLE>(h); }
inline Handle handle_of(HANDLE h) { return reinterpret_cast<Handle>(h); }

// Sets errno to the last Windows error and returns -1.
int failed();

// The wide form of a name carried in UTF-8, as the wide file calls take it: a whole name
// (its folder's included) past 259 characters is given in the \\?\ form, which the system
// opens whatever its length.
std::wstring wide_name(std::string_view utf8);

// The UTF-8 form of a name the system gave.
std::string utf8_name(std::wstring_view wide);

// The status of an open file by its handle; false with errno set on failure.
bool status_of(HANDLE h, FileStatus& st);

// The reparse point of an open file, if it has one (0 otherwise), in `tag`; false when the
// system cannot say. Through a pointer that tests replace: wine makes no reparse points.
using ReparseQuery = bool (*)(HANDLE h, DWORD& tag);
ReparseQuery& reparse_query();

}  // namespace shell::sys
