// The seam on Windows: handles, reads, writes and file status through the Win32 API. A
// console is read and written with the wide console calls, converted from and to code
// page 850, so that accents show and are typed right whatever the console's code page.
#include "platform/win/sys_win.h"

#include <cerrno>
#include <cwchar>

#include "platform/cp850.h"
#include "platform/win/wide_text_win.h"

namespace shell::sys {
namespace {

// Wide characters converted per console call.
constexpr std::size_t kConsolePiece = 4096;

bool is_console(HANDLE h) {
  DWORD mode;
  return GetConsoleMode(h, &mode) != 0;
}

// Writes the code page 850 bytes of `wide` to `out` (a character it lacks is '?', a
// surrogate pair one '?'); how many.
std::size_t cp850_of(std::wstring_view wide, char* out) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t c = wide[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size()) ++i;
    out[n++] = static_cast<char>(cp850_from_unicode(c));
  }
  return n;
}

// A console's input: what was typed, as code page 850 bytes.
std::ptrdiff_t read_console(HANDLE h, char* buf, std::size_t n) {
  wchar_t wide[kConsolePiece];
  DWORD got = 0;
  DWORD want = static_cast<DWORD>(n < kConsolePiece ? n : kConsolePiece);
  if (!ReadConsoleW(h, wide, want, &got, nullptr)) return failed();
  return static_cast<std::ptrdiff_t>(cp850_of(std::wstring_view(wide, got), buf));
}

// Shows code page 850 bytes on a console as their characters; one byte is one character.
int write_console(HANDLE h, const char* buf, std::size_t n, std::size_t& total) {
  wchar_t wide[kConsolePiece];
  while (total < n) {
    std::size_t piece = n - total < kConsolePiece ? n - total : kConsolePiece;
    for (std::size_t i = 0; i < piece; ++i)
      wide[i] = static_cast<wchar_t>(cp850_to_unicode(static_cast<unsigned char>(buf[total + i])));
    DWORD shown = 0;
    if (!WriteConsoleW(h, wide, static_cast<DWORD>(piece), &shown, nullptr)) return failed();
    if (shown == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return failed();
    }
    total += shown;
  }
  return 0;
}

}  // namespace

int failed() {
  errno = static_cast<int>(GetLastError());
  return -1;
}

std::wstring wide_name(std::string_view utf8) {
  std::wstring wide = utf8_to_wide(utf8);
  if (wide.starts_with(L"\\\\?\\") || wide.starts_with(L"\\\\.\\")) return wide;
  // The short form's limit, less the room that a folder keeps for an 8.3 name in it.
  constexpr std::size_t kShortLimit = MAX_PATH - 12;
  DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (n == 0 || n <= kShortLimit) return wide;
  std::wstring full(n, L'\0');
  n = GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
  if (n == 0 || n >= full.size()) return wide;
  full.resize(n);
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC" + full.substr(1);  // \\server\share\...
  return L"\\\\?\\" + full;
}

std::string utf8_name(std::wstring_view wide) { return wide_to_utf8(wide); }

bool arguments_in_utf8() { return true; }

std::string name_typed(std::string_view cp850) { return cp850_to_utf8(cp850); }

std::string shown_name(std::string_view name) {
  // Bytes that are no UTF-8 are no name of the system's: code page 850 text already (a name
  // quoted for a message).
  if (!name.empty() &&
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), static_cast<int>(name.size()), nullptr, 0) == 0)
    return std::string(name);
  const std::wstring wide = utf8_to_wide(name);
  std::string shown(wide.size(), '\0');
  shown.resize(cp850_of(wide, shown.data()));
  return shown;
}

}  // namespace shell::sys

// The C library's wide arguments, split from the wide command line by the same rules as
// main's (msvcrt.dll, loaded already: the shell's library would cost every start its load).
struct WideStartInfo {
  int new_mode;
};
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** env, int expand, WideStartInfo* info);

namespace shell::sys {

const std::vector<std::string>& arguments(int argc, char** argv) {
  static const std::vector<std::string> kept = [&] {
    int n = 0;
    wchar_t **wide = nullptr, **env = nullptr;
    WideStartInfo info{0};
    if (__wgetmainargs(&n, &wide, &env, 0, &info) != 0 || !wide) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> args;
    for (int i = 0; i < n; ++i) args.push_back(utf8_name(wide[i]));
    return args;
  }();
  return kept;
}

Handle standard(Stream stream) {
  DWORD which = stream == Stream::input ? STD_INPUT_HANDLE : stream == Stream::output ? STD_OUTPUT_HANDLE
                                                                                      : STD_ERROR_HANDLE;
  HANDLE h = GetStdHandle(which);
  return h ? handle_of(h) : kNoHandle;
}

bool status_of(HANDLE h, FileStatus& st) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info)) {
    failed();
    return false;
  }
  st.volume = info.dwVolumeSerialNumber;
  st.index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  st.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
    st.kind = Kind::folder;
  else
    st.kind = GetFileType(h) == FILE_TYPE_DISK ? Kind::regular : Kind::other;
  std::uint64_t ticks = (static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                        info.ftLastWriteTime.dwLowDateTime;
  constexpr std::uint64_t kTicksTo1970 = 116444736000000000;  // 100 ns steps from 1601 to 1970
  st.modified_ns = (static_cast<std::int64_t>(ticks) - static_cast<std::int64_t>(kTicksTo1970)) * 100;
  return true;
}

namespace {
bool system_reparse_query(HANDLE h, DWORD& tag) {
  FILE_ATTRIBUTE_TAG_INFO info;
  if (!GetFileInformationByHandleEx(h, FileAttributeTagInfo, &info, sizeof info)) return false;
  tag = (info.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? info.ReparseTag : 0;
  return true;
}
}  // namespace

ReparseQuery& reparse_query() {
  static ReparseQuery query = system_reparse_query;
  return query;
}

int os::status(Handle h, FileStatus& st) { return status_of(native(h), st) ? 0 : -1; }

std::ptrdiff_t os::read(Handle h, char* buf, std::size_t n) {
  HANDLE in = native(h);
  if (is_console(in)) return read_console(in, buf, n);
  DWORD got = 0;
  DWORD want = n > 0x40000000 ? 0x40000000 : static_cast<DWORD>(n);
  if (ReadFile(in, buf, want, &got, nullptr)) return got;
  DWORD err = GetLastError();
  if (err == ERROR_BROKEN_PIPE || err == ERROR_HANDLE_EOF) return 0;  // the writer is gone: the end
  return failed();
}

int os::write_all(Handle h, const char* buf, std::size_t n, std::size_t* done) {
  HANDLE out = native(h);
  std::size_t total = 0;
  int r = 0;
  if (is_console(out)) {
    r = write_console(out, buf, n, total);
  } else {
    while (total < n) {
      std::size_t left = n - total;
      DWORD piece = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left), wrote = 0;
      if (!WriteFile(out, buf + total, piece, &wrote, nullptr)) {
        r = failed();
        break;
      }
      if (wrote == 0) {  // a write that takes nothing would otherwise be retried forever
        SetLastError(ERROR_WRITE_FAULT);
        r = failed();
        break;
      }
      total += wrote;
    }
  }
  if (done) *done = total;
  return r;
}

int os::close(Handle h) { return CloseHandle(native(h)) ? 0 : failed(); }

int os::truncate(Handle h, Offset length) {
  FILE_END_OF_FILE_INFO end;
  end.EndOfFile.QuadPart = length;
  return SetFileInformationByHandle(native(h), FileEndOfFileInfo, &end, sizeof end) ? 0 : failed();
}

int os::seek(Handle h, Offset offset) {
  LARGE_INTEGER to;
  to.QuadPart = offset;
  return SetFilePointerEx(native(h), to, nullptr, FILE_BEGIN) ? 0 : failed();
}

int os::sync(Handle h) { return FlushFileBuffers(native(h)) ? 0 : failed(); }

bool is_terminal(Handle h) { return is_console(native(h)); }

int discard_typed_input(Handle h) { return FlushConsoleInputBuffer(native(h)) ? 0 : failed(); }

bool is_folder(const std::string& name) {
  DWORD attributes = GetFileAttributesW(wide_name(name).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Windows copies whole files only: every copy goes through the program's buffer.
std::ptrdiff_t copy_inside(Handle, Handle, std::size_t) {
  errno = ERROR_NOT_SUPPORTED;
  return -1;
}

bool copy_unsupported(int err) { return err == ERROR_NOT_SUPPORTED; }

Handle open_to_read(const std::string& path) {
  HANDLE h = CreateFileW(wide_name(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) return handle_of(h);
  errno = static_cast<int>(GetLastError());
  return kNoHandle;
}

int names_in(const std::string& folder, const std::string& prefix, std::vector<std::string>& names) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(wide_name(folder + "\\" + prefix + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    DWORD err = GetLastError();
    if (err == ERROR_FILE_NOT_FOUND) return 0;  // a folder with no such name
    return failed();
  }
  do {
    std::string name = utf8_name(found.cFileName);
    if (name.starts_with(prefix)) names.push_back(name);
  } while (FindNextFileW(search, &found));
  DWORD err = GetLastError();
  FindClose(search);
  if (err == ERROR_NO_MORE_FILES) return 0;
  SetLastError(err);
  return failed();
}

int open_failure_code(int err, const std::string&) { return err; }

bool terminal_gone(int) { return false; }  // a closed console ends the program (exit_guard_win.cpp)

// Without MOVEFILE_REPLACE_EXISTING the move refuses a taken name.
int rename_new(const std::string& from, const std::string& to) {
  return MoveFileExW(wide_name(from).c_str(), wide_name(to).c_str(), MOVEFILE_WRITE_THROUGH) ? 0 : failed();
}

bool name_taken(int err) { return err == ERROR_ALREADY_EXISTS || err == ERROR_FILE_EXISTS; }

bool held_by_others(int err) { return err == ERROR_SHARING_VIOLATION; }

}  // namespace shell::sys
