// The kept results' access lists on Windows, as the code sets them through the setter: the
// folder and each kept copy the user's alone, a durable copy its source's list. Read back
// from the disk too, where wine keeps access lists.
#include <gtest/gtest.h>

#include <windows.h>
#include <aclapi.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/temp_file.h"
#include "platform/win/private_access_win.h"
#include "platform/win/sys_win.h"
#include "shell/text/checked_open.h"
#include "shell/text/io_failure.h"
#include "tests/support/temp_dir.h"

namespace shell {
namespace {

using testing_support::TempDir;
using testing_support::write_file;

// One entry of an access list.
struct Entry {
  BYTE type = 0, flags = 0;
  ACCESS_MASK mask = 0;
  std::vector<unsigned char> sid;
  bool operator==(const Entry&) const = default;
};

std::vector<Entry> entries_of(PACL dacl) {
  std::vector<Entry> entries;
  for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
    void* ace = nullptr;
    if (!GetAce(dacl, i, &ace)) break;
    auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);  // allowed and denied entries share their shape
    PSID sid = &allowed->SidStart;
    auto* bytes = static_cast<unsigned char*>(sid);
    entries.push_back({allowed->Header.AceType, allowed->Header.AceFlags, allowed->Mask,
                       std::vector<unsigned char>(bytes, bytes + GetLengthSid(sid))});
  }
  return entries;
}

// The lists set while it lives, each with what was asked, then set as the system sets them.
class SeenLists {
 public:
  struct Set {
    SECURITY_INFORMATION what;
    std::vector<Entry> entries;
  };
  SeenLists() : saved_(access_setter()) {
    sets.clear();
    real = saved_;
    access_setter() = [](HANDLE h, SECURITY_INFORMATION what, PACL dacl) {
      sets.push_back({what, entries_of(dacl)});
      return real(h, what, dacl);
    };
  }
  ~SeenLists() { access_setter() = saved_; }
  static inline std::vector<Set> sets;

 private:
  static inline AccessSetter real = nullptr;
  AccessSetter saved_;
};

std::vector<unsigned char> user_sid() {
  HANDLE token = nullptr;
  OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  auto buffer = std::make_unique<unsigned char[]>(size);
  GetTokenInformation(token, TokenUser, buffer.get(), size, &size);
  CloseHandle(token);
  PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.get())->User.Sid;
  auto* bytes = static_cast<unsigned char*>(sid);
  return {bytes, bytes + GetLengthSid(sid)};
}

// The user's full control alone, with the inheritance flags `flags`.
std::vector<Entry> users_alone(BYTE flags) { return {{ACCESS_ALLOWED_ACE_TYPE, flags, FILE_ALL_ACCESS, user_sid()}}; }

constexpr SECURITY_INFORMATION kProtected = DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION;

TEST(PrivateResults, TheFolderAndEachKeptCopyAreTheUsersAlone) {
  TempDir dir;
  SeenLists seen;
  FileId id;
  sys::Handle folder = open_folder("resultats", id);
  ASSERT_NE(folder, sys::kNoHandle) << take_io_error();
  ASSERT_EQ(SeenLists::sets.size(), 1u);
  EXPECT_EQ(SeenLists::sets[0].what, kProtected);
  EXPECT_EQ(SeenLists::sets[0].entries, users_alone(OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE));
  sys::close(folder);

  // A folder found there keeps its list.
  folder = open_folder("resultats", id);
  ASSERT_NE(folder, sys::kNoHandle);
  EXPECT_EQ(SeenLists::sets.size(), 1u);

  TempFile copy(folder, "resultats", "resultat-1.txt");
  ASSERT_EQ(copy.open(), 0);
  EXPECT_EQ(copy.keep_private(), 0);
  ASSERT_EQ(SeenLists::sets.size(), 2u);
  EXPECT_EQ(SeenLists::sets[1].what, kProtected);
  EXPECT_EQ(SeenLists::sets[1].entries, users_alone(0));
  sys::close(folder);
}

TEST(PrivateResults, ACopyTakesItsSourcesList) {
  TempDir dir;
  write_file("resultat.txt", "r\r\n");
  HANDLE source = CreateFileW(L"resultat.txt", GENERIC_READ | WRITE_DAC, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(source, INVALID_HANDLE_VALUE);
  ASSERT_EQ(make_private(source, false), 0);
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_EQ(GetSecurityInfo(source, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr, &descriptor),
            ERROR_SUCCESS);
  const std::vector<Entry> expected = entries_of(dacl);
  LocalFree(descriptor);

  SeenLists seen;
  TempFile copy("resultat-precedent.txt");
  ASSERT_EQ(copy.open(), 0);
  EXPECT_EQ(copy.take_bits_of(sys::handle_of(source)), 0);
  ASSERT_EQ(SeenLists::sets.size(), 1u);
  EXPECT_EQ(SeenLists::sets[0].entries, expected);
  EXPECT_TRUE(SeenLists::sets[0].what & DACL_SECURITY_INFORMATION);
  CloseHandle(source);
}

// A list the system refuses to set fails what it was set for, with the system's number: the
// folder is not used, the copies are not made.
TEST(PrivateResults, AListRefusedFailsItsCopy) {
  TempDir dir;
  AccessSetter saved = access_setter();
  access_setter() = [](HANDLE, SECURITY_INFORMATION, PACL) -> DWORD { return ERROR_ACCESS_DENIED; };
  FileId id;
  EXPECT_EQ(open_folder("resultats", id), sys::kNoHandle);
  EXPECT_EQ(take_io_error(), kAccessDenied);
  EXPECT_FALSE(std::filesystem::exists("resultats")) << "a folder left with the rights it inherited";
  access_setter() = saved;
  sys::Handle folder = open_folder("resultats2", id);
  ASSERT_NE(folder, sys::kNoHandle);
  access_setter() = [](HANDLE, SECURITY_INFORMATION, PACL) -> DWORD { return ERROR_ACCESS_DENIED; };
  {
    TempFile copy(folder, "resultats2", "resultat-1.txt");
    ASSERT_EQ(copy.open(), 0);
    EXPECT_EQ(copy.keep_private(), ERROR_ACCESS_DENIED);
  }
  write_file("resultat.txt", "r\r\n");
  HANDLE source = CreateFileW(L"resultat.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  {
    TempFile copy("resultat-precedent.txt");
    ASSERT_EQ(copy.open(), 0);
    EXPECT_EQ(copy.take_bits_of(sys::handle_of(source)), ERROR_ACCESS_DENIED);
  }
  access_setter() = saved;
  CloseHandle(source);
  sys::close(folder);
}

// What the disk holds once the folder is made: wine keeps access lists where its file
// system keeps extended attributes, and makes them up otherwise.
TEST(PrivateResults, TheFoldersListReadBack) {
  TempDir dir;
  FileId id;
  sys::Handle folder = open_folder("resultats", id);
  ASSERT_NE(folder, sys::kNoHandle);
  sys::close(folder);
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_EQ(GetNamedSecurityInfoW(L"resultats", SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                                  nullptr, &descriptor),
            ERROR_SUCCESS);
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  GetSecurityDescriptorControl(descriptor, &control, &revision);
  const std::vector<Entry> entries = entries_of(dacl);
  LocalFree(descriptor);
  if (!(control & SE_DACL_PROTECTED)) GTEST_SKIP() << "this file system keeps no access list under wine";
  EXPECT_EQ(entries, users_alone(OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE));
}

}  // namespace
}  // namespace shell
