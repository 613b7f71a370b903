// The Windows side of a start from the Start menu: the Documents known folder, wherever the
// user or a sync client has moved it (made when missing), and the sample bank beside the
// program file. Paths are UTF-8 for the shared code, as every name is (sys_win.h).
#include "platform/menu_system.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/win/late_library_win.h"
#include "platform/win/sys_win.h"

namespace shell {

namespace {

// The UTF-8 form of a folder the system named, without a separator at its end.
std::string folder_name(std::wstring wide) {
  while (wide.size() > 3 && (wide.back() == L'\\' || wide.back() == L'/')) wide.pop_back();
  return sys::utf8_name(wide);
}

std::wstring wide_path(const std::string& path) { return sys::wide_name(path); }

}  // namespace

FolderAnswer documents_folder() {
  // The shell's and COM's libraries only for a menu start.
  using KnownFolderPath = HRESULT(WINAPI*)(REFKNOWNFOLDERID, DWORD, HANDLE, PWSTR*);
  using MemoryFree = void(WINAPI*)(void*);
  auto known_folder_path = late_function<KnownFolderPath>(L"shell32.dll", "SHGetKnownFolderPath");
  auto free_memory = late_function<MemoryFree>(L"ole32.dll", "CoTaskMemFree");
  if (!known_folder_path || !free_memory)
    return {{}, "Le dossier Documents est introuvable (erreur " + std::to_string(GetLastError()) + ")."};
  PWSTR path = nullptr;
  // Made when missing: a Documents redirected to a folder that is gone is made again there.
  HRESULT result = known_folder_path(FOLDERID_Documents, KF_FLAG_CREATE, nullptr, &path);
  if (FAILED(result) || !path) {
    if (path) free_memory(path);
    return {{}, "Le dossier Documents est introuvable (erreur " + std::to_string(result & 0xFFFF) + ")."};
  }
  std::string folder = folder_name(path);
  free_memory(path);
  return {folder, {}};
}

std::string installed_sample_bank() {
  std::wstring self(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (n == 0) return "test-psy.txt";
    if (n < self.size()) {
      self.resize(n);
      break;
    }
    self.resize(self.size() * 2);
  }
  return path_in(folder_name(self.substr(0, self.find_last_of(L"\\/"))), "test-psy.txt");
}

std::string path_in(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

bool make_folders(const std::string& path, int& code) {
  code = 0;
  // Each folder above it that is missing, from the first after the drive or the share on, then
  // the folder itself; a folder that cannot be made shows in the last check.
  for (std::string::size_type at = path.find_first_of("\\/", 3);; at = path.find_first_of("\\/", at + 1)) {
    const std::string part = path.substr(0, at);
    if (!sys::is_folder(part)) sys::make_folder(sys::kNoHandle, part);
    if (at == std::string::npos) return sys::is_folder(path);
  }
}

bool enter_folder(const std::string& path, int& code) {
  code = 0;
  return sys::enter_folder(sys::kNoHandle, path) == 0;
}

bool name_taken(const std::string& name) {
  if (GetFileAttributesW(wide_path(name).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  DWORD error = GetLastError();
  return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

std::string file_stamp(const std::string& name) {
  sys::Handle opened = sys::open_to_read(name);
  if (opened == sys::kNoHandle) return {};
  HANDLE h = sys::native(opened);
  BY_HANDLE_FILE_INFORMATION info{};
  bool ok = GetFileInformationByHandle(h, &info);
  sys::close(opened);
  if (!ok) return {};
  auto join = [](DWORD high, DWORD low) { return std::to_string((static_cast<unsigned long long>(high) << 32) | low); };
  return std::to_string(info.dwVolumeSerialNumber) + ":" + join(info.nFileIndexHigh, info.nFileIndexLow) + ":" +
         join(info.nFileSizeHigh, info.nFileSizeLow) + ":" +
         join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime);
}

void set_terminal_title(const std::string& title) {
  DWORD mode = 0;
  if (!GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode)) return;
  SetConsoleTitleW(sys::wide_name(title).c_str());
}

}  // namespace shell
