// The text layer's files on Windows: the sharing of an open file (error 32 for a file held
// open for writing), names typed in code page 850, devices refused, and the durable copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/cp850.h"
#include "platform/sys.h"
#include "platform/win/device_names_win.h"
#include "platform/win/sys_win.h"
#include "shell/text/checked_open.h"
#include "shell/text/io_failure.h"
#include "shell/text/left_copies.h"
#include "tests/support/temp_dir.h"

namespace shell {
namespace {

using testing_support::TempDir;
using testing_support::write_file;

// Opens `name` as the text layer does; the handle, or the failure's code in `code`.
sys::Handle open_for(const std::string& name, OpenFor how, int& code) {
  FileId id;
  sys::Handle h = open_named(name, how, FileId{}, id);
  code = take_io_error();
  return h;
}

TEST(WindowsFiles, AFileOpenForWritingIsSharedForReadingOnly) {
  TempDir dir;
  int code = 0;
  sys::Handle writer = open_for("resultat.txt", OpenFor::writing, code);
  ASSERT_NE(writer, sys::kNoHandle) << code;
  struct Case {
    OpenFor how;
    int code;
  } cases[] = {{OpenFor::writing, 32}, {OpenFor::reading, 32}};
  for (const Case& c : cases) {
    sys::Handle second = open_for("resultat.txt", c.how, code);
    EXPECT_EQ(second, sys::kNoHandle);
    EXPECT_EQ(code, c.code);
  }
  sys::close(writer);
  sys::Handle reader = open_for("resultat.txt", OpenFor::reading, code);
  ASSERT_NE(reader, sys::kNoHandle) << code;
  sys::Handle another = open_for("resultat.txt", OpenFor::reading, code);
  EXPECT_NE(another, sys::kNoHandle) << "two readers share a file";
  EXPECT_EQ(open_for("resultat.txt", OpenFor::writing, code), sys::kNoHandle);
  EXPECT_EQ(code, 32);
  sys::close(reader);
  sys::close(another);
}

TEST(WindowsFiles, TheSystemsOwnNumbersForMissingFilesAndFolders) {
  TempDir dir;
  std::filesystem::create_directory("dossier");
  struct Case {
    const char* name;
    OpenFor how;
    int code;
  } cases[] = {
      {"absent.txt", OpenFor::reading, kFileNotFound},
      {"absent\\resultat.txt", OpenFor::reading, kBadFileName},
      {"absent\\resultat.txt", OpenFor::writing, kBadFileName},
      {"dossier", OpenFor::reading, kAccessDenied},
      {"dossier", OpenFor::writing, kAccessDenied},
      {"NUL", OpenFor::reading, kAccessDenied},
      {"NUL", OpenFor::writing, kAccessDenied},
  };
  for (const Case& c : cases) {
    int code = 0;
    sys::Handle h = open_for(c.name, c.how, code);
    EXPECT_EQ(h, sys::kNoHandle) << c.name;
    EXPECT_EQ(code, c.code) << c.name;
    if (h != sys::kNoHandle) sys::close(h);
  }
}

TEST(WindowsFiles, ANameTypedInCodePage850OpensItsFile) {
  TempDir dir;
  std::ofstream(std::filesystem::path(L"r\u00e9sultat.txt"), std::ios::binary) << "ok\r\n";
  int code = 0;
  sys::Handle h = open_for(sys::name_typed("r\x82sultat.txt"), OpenFor::reading, code);
  ASSERT_NE(h, sys::kNoHandle) << code;
  char buf[8];
  EXPECT_EQ(sys::read(h, buf, sizeof buf), 4);
  sys::close(h);
}

TEST(WindowsFiles, DeviceNamesWithOrWithoutAnExtension) {
  struct Case {
    const char* name;
    bool device;
  } cases[] = {
      {"CON", true},       {"con.txt", true},        {"Nul", true},        {"COM1", true},
      {"com9.log", true},  {"LPT1", true},           {"AUX .txt", true},   {"dossier\\PRN", true},
      {"C:CONOUT$", true}, {"COM0", false},          {"COM10", false},     {"CONSOLE", false},
      {"null.txt", false}, {"CON\\resultat", false}, {"resultat.txt", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_device_name(c.name), c.device) << c.name;
}

// Every file seen as having the reparse point `tag`, while it lives (wine makes none).
class SeenWithReparsePoint {
 public:
  explicit SeenWithReparsePoint(DWORD tag) : saved_(sys::reparse_query()) {
    seen = tag;
    sys::reparse_query() = [](HANDLE, DWORD& t) {
      t = seen;
      return true;
    };
  }
  ~SeenWithReparsePoint() { sys::reparse_query() = saved_; }

 private:
  static inline DWORD seen = 0;
  sys::ReparseQuery saved_;
};

// A symbolic link or a junction at a file's own name is never followed, for reading or
// writing, nor replaced by the kept copy; a file of a cloud client (its own reparse point)
// is a file like any other.
TEST(WindowsFiles, LinksAtTheNameAreRefusedCloudFilesAreNot) {
  TempDir dir;
  struct Case {
    const char* what;
    DWORD tag;
    bool refused;
  } cases[] = {
      {"symbolic link", IO_REPARSE_TAG_SYMLINK, true},
      {"junction", IO_REPARSE_TAG_MOUNT_POINT, true},
      {"file of a cloud client", 0x9000601A, false},
  };
  for (const Case& c : cases) {
    write_file("resultat.txt", "garde\r\n");
    SeenWithReparsePoint seen(c.tag);
    int code = 0;
    for (OpenFor how : {OpenFor::reading, OpenFor::writing}) {
      sys::Handle h = open_for("resultat.txt", how, code);
      EXPECT_EQ(h == sys::kNoHandle, c.refused) << c.what;
      if (h != sys::kNoHandle) sys::close(h);
      if (c.refused) {
        EXPECT_EQ(code, kAccessDenied) << c.what;
        EXPECT_EQ(testing_support::read_file("resultat.txt"), "garde\r\n") << c.what;
      }
    }
    EXPECT_EQ(check_replaceable("resultat.txt"), c.refused ? kAccessDenied : 0) << c.what;
  }
}

// What a power cut leaves of a durable copy is removed at the next start: the copy's own
// temporary names only, and only files that no process holds open (a run making its copy).
TEST(WindowsFiles, LeftCopiesOfAPowerCutAreRemoved) {
  TempDir dir;
  const char* left[] = {"resultat-precedent.txt.tmp4242", "resultat-precedent.txt.tmp4242-3"};
  const char* kept[] = {"resultat-precedent.txt.tmp", "resultat-precedent.txt.tmp12-", "resultat-precedent.txt.tmpx",
                        "resultat-precedent.txt.tmp12.txt", "resultat.txt.tmp4242", "resultat-precedent.txt.tmp77"};
  for (const char* name : left) write_file(name, "x");
  for (const char* name : kept) write_file(name, "x");
  std::filesystem::create_directory("resultat-precedent.txt.tmp55");  // a folder, not a copy
  HANDLE held = CreateFileW(L"resultat-precedent.txt.tmp77", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  remove_left_copies(".", {{kCopyTemp, [](std::string_view stem) { return stem == "resultat-precedent.txt"; }}});
  CloseHandle(held);
  for (const char* name : left) EXPECT_FALSE(std::filesystem::exists(name)) << name;
  for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(name)) << name;
  EXPECT_TRUE(std::filesystem::is_directory("resultat-precedent.txt.tmp55"));
}

TEST(WindowsFiles, EveryCodePage850ByteHasItsOwnCharacter) {
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(cp850_from_unicode(cp850_to_unicode(static_cast<unsigned char>(b)), 0), b) << b;
  EXPECT_EQ(cp850_to_unicode(0x82), U'\u00e9');
  EXPECT_EQ(cp850_from_unicode(U'\u20ac'), '?');  // the euro sign is not in code page 850
}

}  // namespace
}  // namespace shell
