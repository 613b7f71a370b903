// The seam's operations on names on Windows: the temporary file created sharing nothing and
// renamed by its handle, names removed, folders made and entered, by their whole names.
#include <cwchar>
#include <memory>

#include "platform/win/sys_win.h"

namespace shell::sys {
namespace {

// Windows names no file by its folder's handle: a name given with one is refused.
bool by_folder_handle(Handle dir) {
  if (dir == kNoHandle) return false;
  SetLastError(ERROR_INVALID_HANDLE);
  failed();
  return true;
}

// Renames the open file `h` to `to` (a file there replaced when `replace`) by its handle.
int rename_open_file(HANDLE h, const std::string& to, bool replace) {
  const std::wstring target = wide_name(to);
  wchar_t full[MAX_PATH * 4];
  DWORD n = GetFullPathNameW(target.c_str(), MAX_PATH * 4, full, nullptr);
  if (n == 0) return failed();
  if (n >= MAX_PATH * 4) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return failed();
  }
  std::size_t bytes = sizeof(FILE_RENAME_INFO) + n * sizeof(wchar_t);
  auto buffer = std::make_unique<unsigned char[]>(bytes);
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.get());
  info->ReplaceIfExists = replace ? TRUE : FALSE;
  info->RootDirectory = nullptr;
  info->FileNameLength = n * sizeof(wchar_t);
  std::wmemcpy(info->FileName, full, n + 1);
  return SetFileInformationByHandle(h, FileRenameInfo, info, static_cast<DWORD>(bytes)) ? 0 : failed();
}

}  // namespace

Handle os::create_file(Handle dir, const std::string& name, NewFile kind, bool) {
  if (by_folder_handle(dir)) return kNoHandle;
  if (kind == NewFile::unnamed) {  // every file has a name here
    SetLastError(ERROR_NOT_SUPPORTED);
    failed();
    return kNoHandle;
  }
  // WRITE_DAC: a copy takes its source's access list, a kept copy the user's alone; DELETE:
  // the file is deleted by its handle until it is kept.
  HANDLE h = CreateFileW(wide_name(name).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE | WRITE_DAC, 0, nullptr,
                         CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) return handle_of(h);
  failed();
  return kNoHandle;
}

int os::name_file(Handle file, Handle dir, const std::string& from, const std::string& to, bool replace) {
  if (by_folder_handle(dir)) return -1;
  if (file != kNoHandle) return rename_open_file(native(file), to, replace);
  // Without MOVEFILE_REPLACE_EXISTING the move refuses a taken name.
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  return MoveFileExW(wide_name(from).c_str(), wide_name(to).c_str(), flags) ? 0 : failed();
}

int os::remove_name(Handle dir, const std::string& name) {
  if (by_folder_handle(dir)) return -1;
  return DeleteFileW(wide_name(name).c_str()) ? 0 : failed();
}

int os::make_folder(Handle dir, const std::string& name) {
  if (by_folder_handle(dir)) return -1;
  return CreateDirectoryW(wide_name(name).c_str(), nullptr) ? 0 : failed();
}

int os::enter_folder(Handle, const std::string& name) {
  return SetCurrentDirectoryW(wide_name(name).c_str()) ? 0 : failed();
}

}  // namespace shell::sys
