// Opening, writing and closing named files: the failure codes on real files and folders,
// the sharing rules between channels and processes, and writes that cannot reach the disk.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <memory>
#include <vector>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/posix/sys_posix.h"
#include "shell/text/io_failure.h"
#include "shell/text/statements.h"
#include "tests/support/failure_code.h"
#include "tests/support/fault_calls.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_file_access.h"

namespace shell {
namespace {

using testing_support::code_of;
using testing_support::exists;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

// Runs `op` in a child process (as an unprivileged user when `drop` is set) and returns its
// exit status: the child exits with the code of the failure `op` raised, or 0.
template <class Op>
int in_child(Op op, bool drop = false) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (drop && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(200);
    ::_exit(code_of(op) & 0xFF);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

TEST(WriteStatements, BytesOnDisk) {
  TempDir dir;
  {
    TextFile f("out.txt");
    open_to_write(f);
    write_line(f, "score :", Fixed{2.5, 5});
    write(f, std::int32_t{-7}, "/", 'x');
    write_line(f);
    close(f);
  }
  EXPECT_EQ(read_file("out.txt"), "score :    3\r\n-7/x\r\n");
}

TEST(WriteStatements, RewriteTruncatesAndDestructorKeepsData) {
  TempDir dir;
  write_file("out.txt", "old contents that are longer\r\n");
  {
    TextFile f("out.txt");
    open_to_write(f);
    write_line(f, "new");
  }  // closed by its destructor, buffer written out
  EXPECT_EQ(read_file("out.txt"), "new\r\n");
}

TEST(OpenFailures, Codes) {
  TempDir dir;
  std::filesystem::create_directory("folder");
  write_file("plain", "x");
  struct Case {
    const char* name;
    bool for_writing;
    int want;
  };
  const Case cases[] = {
      {"missing.txt", false, kFileNotFound},
      {"folder/missing.txt", false, kFileNotFound},
      {"nofolder/missing.txt", false, kBadFileName},
      {"nofolder/new.txt", true, kBadFileName},
      {"plain/x.txt", false, kBadFileName},  // a file used as a folder
      {"folder", false, kAccessDenied},
      {"folder", true, kAccessDenied},
  };
  for (const Case& c : cases) {
    TextFile f(c.name);
    int got = code_of([&] { c.for_writing ? open_to_write(f) : open_to_read(f); });
    EXPECT_EQ(got, c.want) << c.name;
    EXPECT_EQ(f.mode(), TextFile::Mode::closed);
  }
}

TEST(OpenFailures, NoPermission) {
  TempDir dir;
  write_file("secret.txt", "x");
  ::chmod("secret.txt", 0);
  ::chmod(dir.path().c_str(), 0755);
  bool root = ::geteuid() == 0;
  EXPECT_EQ(in_child([] { TextFile f("secret.txt"); open_to_read(f); }, root), kAccessDenied);
  EXPECT_EQ(in_child([] { TextFile f("secret.txt"); open_to_write(f); }, root), kAccessDenied);
  EXPECT_EQ(read_file("secret.txt"), "x");
}

TEST(OpenFailures, NameWithNulNeverOpensAShorterName) {
  TempDir dir;
  write_file("short", "x");
  TextFile f(std::string_view("short\0.txt", 10));
  EXPECT_EQ(code_of([&] { open_to_read(f); }), kBadFileName);
  EXPECT_EQ(code_of([&] { open_to_write(f); }), kBadFileName);
  EXPECT_EQ(read_file("short"), "x");
}

TEST(OpenFailures, TooManyOpenFiles) {
  TempDir dir;
  write_file("a.txt", "x");
  int got = in_child([] {
    struct rlimit few = {64, 64};
    ::setrlimit(RLIMIT_NOFILE, &few);
    std::vector<std::unique_ptr<TextFile>> open;
    int code = 0;
    while (code == 0 && open.size() < 1000) {
      open.push_back(std::make_unique<TextFile>("a.txt"));
      TextFileTestAccess::reset(*open.back());
      code = take_io_error();
    }
    open.clear();  // raise only once descriptors are free again
    set_io_error(code);
    io_check();
  });
  EXPECT_EQ(got, kTooManyOpenFiles);
}

TEST(FileNames, CutTo259BytesUnlessWhole) {
  TempDir dir;
  std::string folder(200, 'd');
  std::filesystem::create_directory(folder);
  std::string path = folder + "/" + std::string(58, 'f');
  ASSERT_EQ(path.size(), 259u);
  TextFile f(path + "ignored");
  EXPECT_EQ(f.name(), path);
  open_to_write(f);
  write_line(f, "ok");
  close(f);
  EXPECT_EQ(read_file(path), "ok\r\n");

  // A name from the command line is used whole.
  const std::string whole = folder + "/" + std::string(120, 'w');
  TextFile g(WholeName{whole});
  EXPECT_EQ(g.name(), whole);
  open_to_write(g);
  write_line(g, "whole");
  close(g);
  EXPECT_EQ(read_file(whole), "whole\r\n");
}

// A full disk: every write of the file fails with ENOSPC, at close or at an explicit flush,
// and the file keeps nothing of the lines that could not be written.
TEST(Writes, FullDeviceIsReported) {
  TempDir dir;
  testing_support::FaultyCalls full({testing_support::Call::write, 1, ENOSPC, true});
  TextFile f("full.txt");
  open_to_write(f);
  write_line(f, "lost?");  // buffered: the failure comes when the data is written out
  EXPECT_EQ(code_of([&] { close(f); }), ENOSPC);
  TextFile g("full.txt");
  open_to_write(g);
  write_line(g, "lost?");
  EXPECT_EQ(code_of([&] { flush(g); }), ENOSPC);
  close(g);
  EXPECT_EQ(read_file("full.txt"), "");
}

// A write that takes no byte at all fails the statement instead of being retried forever.
TEST(Writes, WriteThatTakesNothingFails) {
  TempDir dir;
  sys::Calls none = sys::real_calls();
  none.write = [](int, const void*, std::size_t) -> ssize_t { return 0; };
  TextFile f("out.txt");
  open_to_write(f);
  write_line(f, "lost?");
  {
    sys::ScopedCalls stuck(none);
    EXPECT_EQ(code_of([&] { flush(f); }), EIO);
  }
  close(f);
  EXPECT_EQ(read_file("out.txt"), "");
}

// A file that may not grow past a limit fails its writes part-way (EFBIG), as a full disk
// does: whatever the write that fails, the file keeps exactly its whole lines.
TEST(Writes, FailedWriteLeavesWholeLinesOnly) {
  struct Case {
    const char* what;
    int limit;  // bytes the file may hold
    bool flush_each_line;
    const char* kept;
  };
  const Case cases[] = {
      {"third line cut in a later write", 25, true, "line-1...\r\nline-2...\r\n"},
      {"one write of three lines cut in the third", 25, false, "line-1...\r\nline-2...\r\n"},
      {"cut inside the first line", 5, false, ""},
      {"cut right after a line end", 22, false, "line-1...\r\nline-2...\r\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    int status = in_child([&] {
      std::signal(SIGXFSZ, SIG_IGN);
      struct rlimit small = {static_cast<rlim_t>(c.limit), static_cast<rlim_t>(c.limit)};
      ::setrlimit(RLIMIT_FSIZE, &small);
      TextFile f("out.txt");
      open_to_write(f);
      for (const char* line : {"line-1...", "line-2...", "line-3..."}) {
        write_line(f, line);
        if (c.flush_each_line) flush(f);
      }
      close(f);
    });
    EXPECT_EQ(status, EFBIG) << c.what;
    EXPECT_EQ(read_file("out.txt"), c.kept) << c.what;
  }
}

// A line whose input fails half-way is taken back, also once part of it reached the file.
TEST(Writes, PartialLineIsDropped) {
  TempDir dir;
  TextFile f("out.txt");
  open_to_write(f);
  write_line(f, "whole");
  write(f, "half");
  TextFileTestAccess::drop_partial_line(f);
  write_line(f, "next");
  flush(f);
  write(f, std::string(100 * 1024, 'x'));  // larger than the buffer: written straight through
  TextFileTestAccess::drop_partial_line(f);
  close(f);
  EXPECT_EQ(read_file("out.txt"), "whole\r\nnext\r\n");
}

TEST(Sharing, BetweenChannels) {
  TempDir dir;
  write_file("shared.txt", "keep\r\n");
  TextFile r1("shared.txt"), r2("shared.txt"), w("shared.txt");
  open_to_read(r1);
  open_to_read(r2);  // readers share
  EXPECT_EQ(code_of([&] { open_to_write(w); }), EWOULDBLOCK);
  EXPECT_EQ(read_file("shared.txt"), "keep\r\n");  // the refused writer truncated nothing
  EXPECT_EQ(read_whole_line(r1), "keep");
  close(r1);
  close(r2);

  open_to_write(w);
  TextFile other("shared.txt");
  EXPECT_EQ(code_of([&] { open_to_read(other); }), EWOULDBLOCK);
  EXPECT_EQ(code_of([&] { open_to_write(other); }), EWOULDBLOCK);
  close(w);
  open_to_read(other);  // free again once the writer closed
}

TEST(Sharing, BetweenProcesses) {
  TempDir dir;
  write_file("shared.txt", "keep\r\n");
  TextFile reader("shared.txt");
  open_to_read(reader);
  EXPECT_EQ(in_child([] { TextFile w("shared.txt"); open_to_write(w); }), EWOULDBLOCK);
  EXPECT_EQ(in_child([] { TextFile r("shared.txt"); open_to_read(r); }), 0);
  EXPECT_EQ(read_file("shared.txt"), "keep\r\n");
  close(reader);

  TextFile writer("result.txt");
  open_to_write(writer);
  EXPECT_EQ(in_child([] { TextFile r("result.txt"); open_to_read(r); }), EWOULDBLOCK);
  close(writer);
  EXPECT_EQ(in_child([] { TextFile r("result.txt"); open_to_read(r); }), 0);
  EXPECT_TRUE(exists("result.txt"));
}

TEST(Statements, PendingErrorIsTakenOnce) {
  TempDir dir;
  TextFile f("missing.txt");
  EXPECT_EQ(code_of([&] { open_to_read(f); }), kFileNotFound);
  EXPECT_EQ(take_io_error(), 0);
}

}  // namespace
}  // namespace shell
