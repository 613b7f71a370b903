// A Windows program that holds a file open for writing, as another program would: the file
// of its first argument, told by making the file of its second; for the milliseconds of a
// third, or until a file named as the second plus ".go" appears. Others may read the file
// meanwhile; with "-d" before the arguments, they may also delete or rename it.
#include <windows.h>

#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv) {
  DWORD share = FILE_SHARE_READ;
  if (argc > 1 && std::wcscmp(argv[1], L"-d") == 0) {
    share |= FILE_SHARE_DELETE;
    --argc;
    ++argv;
  }
  if (argc != 3 && argc != 4) return 2;
  HANDLE held = CreateFileW(argv[1], GENERIC_WRITE, share, nullptr, OPEN_ALWAYS, 0, nullptr);
  if (held == INVALID_HANDLE_VALUE) return 1;
  HANDLE told = CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (told == INVALID_HANDLE_VALUE) return 1;
  CloseHandle(told);
  if (argc == 4) {
    Sleep(static_cast<DWORD>(std::wcstoul(argv[3], nullptr, 10)));
  } else {
    // A file, not the input's end: a pipe's end does not always reach a wine program. A test
    // that never lets go (it failed half-way) is not waited for beyond a minute.
    const std::wstring go = std::wstring(argv[2]) + L".go";
    for (int i = 0; i < 6000 && GetFileAttributesW(go.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(10);
  }
  CloseHandle(held);
  return 0;
}
