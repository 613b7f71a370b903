// What a named file's open refuses: links planted by another user, files that are not
// regular, a name swapped between the checks and the open, and the result file that is
// the bank. Links owned by another user need root (lchown); those tests skip otherwise.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "shell/text/checked_open.h"
#include "shell/text/io_failure.h"
#include "shell/text/statements.h"
#include "tests/support/fault_calls.h"
#include "tests/support/temp_dir.h"

namespace shell {
namespace {

using testing_support::exists;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

constexpr uid_t kOther = 4242;
constexpr uid_t kThird = 4343;

template <class Op>
int code_of(Op op) {
  try {
    op();
  } catch (const IoFailure& e) {
    return e.code();
  }
  return 0;
}

// Runs `op` in a child that a blocked call cannot hold for more than 5 s: its status is the
// code of the failure `op` raised, 0, or 255 when it was stopped.
int bounded(const std::function<void()>& op) {
  pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(5);
    ::_exit(code_of(op) & 0xFF);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

// A symbolic link `name` to `target`, owned by `uid`.
void plant_link(const std::string& target, const std::string& name, uid_t uid) {
  std::filesystem::create_symlink(target, name);
  ASSERT_EQ(::lchown(name.c_str(), uid, uid), 0);
}

std::string read_all(TextFile& f) {
  std::string got;
  for (char c; (c = read_char(f)) != kEndOfFile || !f.ended();) got.push_back(c);
  return got;
}

TEST(LinkRule, OwnerOfTheLinkOrOfItsFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "links of another user need root";
  TempDir dir;
  struct Case {
    const char* what;
    uid_t link_owner, folder_owner;
    bool followed;
  };
  const Case cases[] = {
      {"link of the user running the program", 0, kOther, true},
      {"link of the folder's owner", kOther, kOther, true},
      {"link of another user", kOther, 0, false},
      {"link of a third user in another's folder", kThird, kOther, false},
  };
  for (const Case& c : cases) {
    for (bool dangling : {false, true}) {
      for (bool writing : {false, true}) {
        SCOPED_TRACE(std::string(c.what) + (dangling ? ", dangling" : "") + (writing ? ", writing" : ", reading"));
        std::filesystem::remove_all("d");
        std::filesystem::remove("target.txt");
        std::filesystem::create_directory("d");
        ASSERT_EQ(::chown("d", c.folder_owner, c.folder_owner), 0);
        if (!dangling) write_file("target.txt", "yours\r\n");
        plant_link(dir.path() + "/target.txt", "d/resultat.txt", c.link_owner);

        TextFile f("d/resultat.txt");
        int code = code_of([&] {
          if (!writing) return void(open_to_read(f));
          open_to_write(f);
          write_line(f, "written");
          close(f);
        });
        if (!c.followed) {
          EXPECT_EQ(code, kAccessDenied);
          EXPECT_EQ(read_file("target.txt"), dangling ? "<missing>" : "yours\r\n");
        } else if (writing) {
          EXPECT_EQ(code, 0);
          EXPECT_EQ(read_file("target.txt"), "written\r\n");
        } else if (dangling) {
          EXPECT_EQ(code, kFileNotFound);
        } else {
          ASSERT_EQ(code, 0);
          EXPECT_EQ(read_all(f), "yours\r\n");
        }
      }
    }
  }
}

// A link used as a folder of the name obeys the same owner rule as a link at its end: in a
// folder of mine that anyone may write (not sticky), another user's link `w/d` to a folder of
// mine never leads my name (`resultat.txt -> w/d/resultat.txt`, the same from the root, or
// `w/d/resultat.txt` itself) to a file I never named, whether it is read, written or replaced
// by the copy; nor does a path that passes through /proc and leaves it by "..", which must not
// pass for one of the kernel's own links.
TEST(LinkRule, LinksUsedAsFoldersToo) {
  if (::geteuid() != 0) GTEST_SKIP() << "links of another user need root";
  TempDir dir;
  struct Case {
    const char* what;
    uid_t link_owner, folder_owner;  // of w/d, and of w
    bool followed;
  };
  const Case cases[] = {
      {"folder link of another user", kOther, 0, false},
      {"folder link of the user", 0, kOther, true},
      {"folder link of the folder's owner", kOther, kOther, true},
  };
  const std::string via_proc = "/proc/.." + dir.path() + "/resultat.txt";
  for (const Case& c : cases) {
    for (const std::string& name :
         {std::string("resultat.txt"), std::string("absolute.txt"), std::string("w/d/resultat.txt"),
          std::string("./w/../w/d/resultat.txt"), via_proc, std::string("via-proc.txt")}) {
      for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(std::string(c.what) + ", " + name + (how == 0 ? ", reading" : how == 1 ? ", writing" : ", replaced"));
        std::filesystem::remove_all("w");
        std::filesystem::remove_all("mine");
        std::filesystem::remove("resultat.txt");
        std::filesystem::create_directory("w");
        ASSERT_EQ(::chmod("w", 0777), 0);
        ASSERT_EQ(::chown("w", c.folder_owner, c.folder_owner), 0);
        std::filesystem::create_directory("mine");
        write_file("mine/resultat.txt", "precious\r\n");
        plant_link(dir.path() + "/mine", "w/d", c.link_owner);
        std::filesystem::create_symlink("w/d/resultat.txt", "resultat.txt");
        std::filesystem::remove("absolute.txt");
        std::filesystem::create_symlink(dir.path() + "/w/d/resultat.txt", "absolute.txt");
        std::filesystem::remove("via-proc.txt");
        std::filesystem::create_symlink(via_proc, "via-proc.txt");

        TextFile f(name);
        int code = code_of([&] {
          if (how == 0) return void(open_to_read(f));
          if (how == 2) {
            if (int refused = check_replaceable(name)) throw IoFailure(refused);
            return;
          }
          open_to_write(f);
          write_line(f, "written");
          close(f);
        });
        if (!c.followed) {
          EXPECT_EQ(code, kAccessDenied);
          EXPECT_EQ(read_file("mine/resultat.txt"), "precious\r\n");
        } else {
          EXPECT_EQ(code, 0);
          if (how == 0) {
            EXPECT_EQ(read_all(f), "precious\r\n");
          } else if (how == 1) {
            EXPECT_EQ(read_file("mine/resultat.txt"), "written\r\n");
          }
        }
      }
    }
  }
}

// A name's folders are walked one at a time: a missing folder is "Nom de fichier incorrect",
// a missing file in an existing folder "Fichier introuvable", a file used as a folder the first.
TEST(FolderWalk, MissingParts) {
  TempDir dir;
  std::filesystem::create_directory("sub");
  write_file("sub/file.txt", "x\r\n");
  std::filesystem::create_symlink("sub", "to-sub");
  struct Case {
    const char* name;
    int code;
  };
  const Case cases[] = {
      {"sub/missing.txt", kFileNotFound}, {"missing/file.txt", kBadFileName}, {"sub/file.txt/x", kBadFileName},
      {"to-sub/file.txt", 0},            {"to-sub/../sub/file.txt", 0},   {"sub/", kAccessDenied},
      {"/", kAccessDenied},
  };
  for (const Case& c : cases) {
    TextFile f(c.name);
    EXPECT_EQ(code_of([&] { open_to_read(f); }), c.code) << c.name;
  }
  TextFile absolute(dir.path() + "/to-sub/file.txt");
  EXPECT_EQ(code_of([&] { open_to_read(absolute); }), 0);
  EXPECT_EQ(read_all(absolute), "x\r\n");
}

// The kernel's own links to open files lead to them, also when the path to them goes down
// and up again inside /proc, and when the file has lost its name.
TEST(FolderWalk, KernelLinksToOpenFiles) {
  TempDir dir;
  write_file("open.txt", "held\r\n");
  int fd = ::open("open.txt", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const std::string n = std::to_string(fd);
  for (bool named : {true, false}) {
    if (!named) {
      ASSERT_EQ(::unlink("open.txt"), 0);
    }
    for (const std::string& name : {"/proc/self/fd/" + n, "/proc/self/fd/../fd/" + n, "/dev/fd/" + n}) {
      SCOPED_TRACE(name + (named ? "" : ", no name left"));
      TextFile f(name);
      EXPECT_EQ(code_of([&] { open_to_read(f); }), 0);
      EXPECT_EQ(read_all(f), "held\r\n");
    }
  }
  ::close(fd);
}

// A file that another program holds locked keeps the system's code (11 here), and the line
// naming it says who holds it: a writer, for a read; another run or a reader, for a write.
TEST(BusyFile, TheLineSaysWhoHoldsIt) {
  TempDir dir;
  write_file("resultat.txt", "x\r\n");
  struct Case {
    bool held_for_writing, opened_for_writing;
    const char* cause;
  };
  const Case cases[] = {{true, false, kHeldByWriter}, {true, true, kHeldByOthers}, {false, true, kHeldByOthers}};
  for (const Case& c : cases) {
    int holder = ::open("resultat.txt", O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, c.held_for_writing ? LOCK_EX : LOCK_SH), 0);
    TextFile f("resultat.txt");
    std::string line;
    try {
      c.opened_for_writing ? open_to_write(f) : open_to_read(f);
    } catch (const IoFailure& e) {
      EXPECT_EQ(e.code(), EWOULDBLOCK);
      line = e.file_line();
    }
    ::close(holder);
    EXPECT_EQ(line, std::string("resultat.txt : ") + (c.opened_for_writing ? kWriting : kReading) + " (Erreur E/S " +
                        std::to_string(EWOULDBLOCK) + ") : " + c.cause);
    EXPECT_EQ(read_file("resultat.txt"), "x\r\n");
  }
}

TEST(NotRegularFiles, RefusedWithoutBlocking) {
  TempDir dir;
  ASSERT_EQ(::mkfifo("fifo.txt", 0600), 0);
  std::filesystem::create_symlink("fifo.txt", "to-fifo.txt");
  std::filesystem::create_symlink("/dev/zero", "zero.txt");
  std::filesystem::create_symlink("/dev/null", "null.txt");
  std::filesystem::create_directory("folder.txt");
  for (const char* name : {"fifo.txt", "to-fifo.txt", "zero.txt", "null.txt", "folder.txt"}) {
    EXPECT_EQ(bounded([&] { TextFile f(name); open_to_read(f); }), kAccessDenied) << name;
    EXPECT_EQ(bounded([&] { TextFile f(name); open_to_write(f); }), kAccessDenied) << name;
  }
}

// The file system changes between the checks of a name and its open: what was opened is
// checked against what the checks saw, and the open goes round again.
TEST(SwapBeforeOpen, WhatIsOpenedIsWhatWasChecked) {
  TempDir dir;
  bool root = ::geteuid() == 0;
  struct Case {
    const char* what;
    bool existing;  // resultat.txt exists when the open starts
    bool writing;
    std::function<void()> swap;
    int code;
    const char* target_after;  // what target.txt holds after the open
    bool own_link = false;     // resultat.txt starts as a link of ours to mine.txt
  };
  auto to_fifo = [] {
    ::unlink("resultat.txt");
    ::mkfifo("resultat.txt", 0600);
  };
  const Case cases[] = {
      {"file replaced by a FIFO (writing)", true, true, to_fifo, kAccessDenied, "yours\r\n"},
      {"file replaced by a FIFO (reading)", true, false, to_fifo, kAccessDenied, "yours\r\n"},
      {"file replaced by another file", true, true,
       [] { write_file("new.txt", "x"); ::rename("new.txt", "resultat.txt"); }, 0, "yours\r\n"},
      {"another's link put over the file", true, true,
       [] { ::unlink("resultat.txt"); plant_link("target.txt", "resultat.txt", kOther); }, kAccessDenied, "yours\r\n"},
      {"another's link planted where nothing was", false, true,
       [] { plant_link("target.txt", "resultat.txt", kOther); }, kAccessDenied, "yours\r\n"},
      {"another's dangling link planted where nothing was", false, true,
       [] { ::unlink("target.txt"); plant_link("target.txt", "resultat.txt", kOther); }, kAccessDenied, "<missing>"},
      {"own link replaced by another's link", true, true,
       [] { ::unlink("resultat.txt"); plant_link("target.txt", "resultat.txt", kOther); }, kAccessDenied, "yours\r\n",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!root && std::string(c.what).find("link") != std::string::npos) continue;
    std::filesystem::remove("resultat.txt");
    write_file("target.txt", "yours\r\n");
    if (c.own_link) {
      write_file("mine.txt", "old\r\n");
      std::filesystem::create_symlink("mine.txt", "resultat.txt");
    } else if (c.existing) {
      write_file("resultat.txt", "old\r\n");
    }
    bool swapped = false;
    int code = bounded([&] {
      testing_support::FaultyCalls calls({}, [&](const std::string& path) {
        if (path == "resultat.txt" && !swapped) c.swap();
        swapped = true;
      });
      TextFile f("resultat.txt");
      if (!c.writing) return void(open_to_read(f));
      open_to_write(f);
      write_line(f, "written");
      close(f);
    });
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(read_file("target.txt"), c.target_after);
    if (c.code == 0) {
      EXPECT_EQ(read_file("resultat.txt"), "written\r\n");
    }
  }
}

TEST(ResultIsNeverTheBank, ThroughAnyNameOrLink) {
  TempDir dir;
  const std::string bank = "question\r\n";
  std::filesystem::create_directory("sub");
  struct Case {
    const char* what;
    std::function<void()> make;
    int code;
  };
  const Case cases[] = {
      {"symbolic link", [] { std::filesystem::create_symlink("test-psy.txt", "resultat.txt"); }, kAccessDenied},
      {"hard link", [] { std::filesystem::create_hard_link("test-psy.txt", "resultat.txt"); }, kAccessDenied},
      {"link through a folder", [] { std::filesystem::create_symlink("../test-psy.txt", "sub/r.txt");
                                     std::filesystem::create_symlink("sub/r.txt", "resultat.txt"); }, kAccessDenied},
      {"another file", [] { write_file("resultat.txt", "old\r\n"); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("resultat.txt");
    std::filesystem::remove("sub/r.txt");
    write_file("test-psy.txt", bank);
    c.make();
    TextFile b("test-psy.txt"), r("resultat.txt");
    open_to_read(b);
    close(b);
    EXPECT_EQ(code_of([&] { open_to_write(r, b.identity()); }), c.code);
    EXPECT_EQ(read_file("test-psy.txt"), bank);
    if (c.code == 0) {
      EXPECT_EQ(read_file("resultat.txt"), "");
    }
  }
}

}  // namespace
}  // namespace shell
