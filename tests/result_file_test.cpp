// The result file and its kept copy against an unlucky or hostile environment: runs without
// answers, the copy's durability and mode, left temporary copies, link chains, shared sticky
// folders, the bank turned into the result or the copy, and failures that name their file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "questionnaire/dialog.h"
#include "questionnaire/previous_result.h"
#include "shell/text/console.h"
#include "shell/text/io_failure.h"
#include "shell/text/statements.h"
#include "tests/support/dialog_run.h"
#include "tests/support/fault_calls.h"
#include "tests/support/questionnaire_run.h"
#include "tests/support/temp_dir.h"

namespace questionnaire {
namespace {

using testing_support::Call;
using testing_support::exists;
using testing_support::FaultyCalls;
using testing_support::read_file;
using testing_support::same_answers;
using testing_support::small_bank;
using testing_support::TempDir;
using testing_support::write_file;

constexpr uid_t kOther = 4242;

// One questionnaire in the current folder; the failure code, 0 when it ended normally.
int run(const std::string& input) {
  return testing_support::run_dialog(input, [](shell::TextFile& in, shell::TextFile& out) {
           run_questionnaire(in, out, [] { return 0.0; });
         }).failure;
}

// Gives the current folder the small bank and the result of a first run answered 1/2 throughout
// (its bytes in `result` when given).
void first_run(std::string* result = nullptr) {
  write_file("test-psy.txt", small_bank());
  ASSERT_EQ(run(same_answers("1", "2")), 0);
  if (result) *result = read_file("resultat.txt");
}

// The names in the current folder that hold `part`.
std::vector<std::string> names_with(const std::string& part) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator("."))
    if (e.path().filename().string().find(part) != std::string::npos) names.push_back(e.path().filename());
  return names;
}

// A result whose answers were all missing, or all typed as zeros, never replaces a real one.
TEST(ResultWithoutAnswers, NeverReplacesARealOne) {
  struct Case {
    const char* what;
    std::string input;
  };
  const Case cases[] = {
      {"no input at all", ""},
      {"every answer typed as 0", same_answers("0", "0")},
      {"every answer typed as 00", same_answers("00", "000")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::string real;
    ASSERT_NO_FATAL_FAILURE(first_run(&real));
    ASSERT_EQ(run(c.input), 0);
    ASSERT_EQ(run(c.input), 0);  // twice: the empty result of the first run is not kept either
    EXPECT_EQ(read_file(formats::kPreviousResultName), real);
    EXPECT_NE(read_file("resultat.txt").find("\r\n0/0\r\n"), std::string::npos);
  }
  // One answer among 160 makes a real result.
  TempDir dir;
  write_file("test-psy.txt", small_bank());
  ASSERT_EQ(run("0\n1\n"), 0);
  const std::string one = read_file("resultat.txt");
  ASSERT_EQ(run(""), 0);
  EXPECT_EQ(read_file(formats::kPreviousResultName), one);
}

// The copy reaches the disk before its rename, the rename before the folder is synced, and
// all of it before the result is emptied; the complete result is synced before its close; its
// kept copy in the results folder reaches the disk before its link, the link before that folder's sync.
TEST(DurableCopy, SyncedInOrderBeforeTheResultIsEmptied) {
  TempDir dir;
  ASSERT_NO_FATAL_FAILURE(first_run());
  std::vector<Call> log;
  {
    FaultyCalls calls;
    ASSERT_EQ(run(same_answers("3", "0")), 0);
    log = calls.log();
  }
  auto first = [&](Call c, std::size_t from) {
    for (std::size_t i = from; i < log.size(); ++i)
      if (log[i] == c) return i;
    return log.size();
  };
  struct Step {
    const char* what;
    Call call;
  };
  const Step steps[] = {{"fsync of the copy", Call::fsync},
                        {"rename", Call::rename},
                        {"fsync of the folder", Call::fsync},
                        {"emptying of the result", Call::ftruncate},
                        {"fsync of the complete result", Call::fsync},
                        {"close of the result", Call::close},
                        {"fsync of the kept copy", Call::fsync},
                        {"link of the kept copy", Call::linkat},
                        {"fsync of the results folder", Call::fsync}};
  std::size_t at = 0;
  for (const Step& s : steps) {
    std::size_t i = first(s.call, at);
    ASSERT_LT(i, log.size()) << s.what << " missing or out of order";
    at = i + 1;
  }
  // Exactly five fsyncs: none per answer.
  EXPECT_EQ(std::count(log.begin(), log.end(), Call::fsync), 5);
}

// The copy keeps the result's permission bits; a new result is made as before.
TEST(DurableCopy, KeepsTheResultsMode) {
  TempDir dir;
  ASSERT_NO_FATAL_FAILURE(first_run());
  for (mode_t mode : {0600, 0640, 0644}) {
    ASSERT_EQ(::chmod("resultat.txt", mode), 0);
    if (exists(formats::kPreviousResultName)) {
      ASSERT_EQ(::chmod(formats::kPreviousResultName, 0666), 0);
    }
    ASSERT_EQ(run(same_answers("1", "2")), 0);
    struct stat st;
    ASSERT_EQ(::stat(formats::kPreviousResultName, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, mode);
  }
}

// A copy that cannot be replaced because another program holds it (refused as a lock is) is
// left as it was only when the result it would have received is kept already: the run goes
// on and says why; otherwise, or for any other failure of the replace, it stops with the
// result untouched.
TEST(DurableCopy, AHeldCopyIsLeftOnlyWhenItsResultIsKept) {
  struct Case {
    const char* what;
    int err;          // the failure of the copy's rename over its name
    bool kept;        // the results folder keeps the result (else its kept copy was changed since)
    bool goes_on;
  };
  const Case cases[] = {
      {"held, its result kept", EWOULDBLOCK, true, true},
      {"held, its kept copy changed since", EWOULDBLOCK, false, false},
      {"refused otherwise, its result kept", EACCES, true, false},
  };
  const std::string left_line =
      "resultat-precedent.txt laiss\x82 tel quel : un autre programme le tient ouvert, et le r\x82sultat qu'il "
      "aurait re\x87u est d\x82j\x85 gard\x82 dans resultats/.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::string older;
    ASSERT_NO_FATAL_FAILURE(first_run(&older));
    ASSERT_EQ(run(same_answers("3", "0")), 0);
    const std::string last = read_file("resultat.txt");
    if (!c.kept)
      for (const auto& e : std::filesystem::directory_iterator(formats::kResultsFolder)) write_file(e.path(), "autre\r\n");

    std::vector<std::string> warnings;
    int failure = 0;
    {
      FaultyCalls calls({.call = Call::rename, .at = 1, .err = c.err});
      failure = testing_support::run_dialog(same_answers("1", "1"), [&](shell::TextFile& in, shell::TextFile& out) {
                  run_questionnaire(in, out, [] { return 0.0; },
                                    [&](const std::string& text) { warnings.push_back(text); });
                }).failure;
      EXPECT_TRUE(calls.fired());
    }
    EXPECT_EQ(read_file(formats::kPreviousResultName), older);
    EXPECT_EQ(names_with(".tmp"), std::vector<std::string>{});
    const bool told = std::find(warnings.begin(), warnings.end(), left_line) != warnings.end();
    EXPECT_EQ(told, c.goes_on);
    if (c.goes_on) {
      EXPECT_EQ(failure, 0);
      EXPECT_NE(read_file("resultat.txt"), last);
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(formats::kResultsFolder),
                              std::filesystem::directory_iterator()),
                3);  // the new result is kept beside the two before it
    } else {
      EXPECT_NE(failure, 0);
      EXPECT_EQ(read_file("resultat.txt"), last);
    }
  }
}

// A link of the user's at the copy's name that leads to nothing, not even to a folder that
// exists (a drive not mounted), is replaced by the copy, as a missing copy would be.
TEST(DurableCopy, ReplacesALinkToNothing) {
  TempDir dir;
  ASSERT_NO_FATAL_FAILURE(first_run());
  for (const std::string& target : {std::string("missing.txt"), std::string("nowhere/resultat.txt"),
                                    dir.path() + "/nowhere/deeper/resultat.txt", std::string("missing/")}) {
    SCOPED_TRACE(target);
    std::filesystem::remove(formats::kPreviousResultName);
    std::filesystem::create_symlink(target, formats::kPreviousResultName);
    const std::string previous = read_file("resultat.txt");
    EXPECT_EQ(run(same_answers("2", "1")), 0);
    EXPECT_FALSE(std::filesystem::is_symlink(formats::kPreviousResultName));
    EXPECT_EQ(read_file(formats::kPreviousResultName), previous);
  }
}

// Temporary copies left by killed runs (process ids that no system gives) are removed, unless
// a process holds one locked; no temporary copy is left where unnamed files are not supported
// either.
TEST(DurableCopy, NoTemporaryCopyOutlivesItsRun) {
  TempDir dir;
  ASSERT_NO_FATAL_FAILURE(first_run());
  write_file("resultat-precedent.txt.tmp999999999", "left by a killed run\r\n");
  write_file("resultat-precedent.txt.tmp999999998-1", "left too\r\n");
  write_file("resultat-precedent.txt.tmp999999997", "being written\r\n");
  int held = ::open("resultat-precedent.txt.tmp999999997", O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  ASSERT_EQ(run(same_answers("1", "2")), 0);
  EXPECT_EQ(names_with(".tmp"), std::vector<std::string>{"resultat-precedent.txt.tmp999999997"});
  // Also a run that makes no copy (its result has no answer) removes them.
  ASSERT_EQ(run(""), 0);
  write_file("resultat-precedent.txt.tmp999999996", "left by a killed run\r\n");
  ASSERT_EQ(run(""), 0);
  EXPECT_EQ(names_with(".tmp"), std::vector<std::string>{"resultat-precedent.txt.tmp999999997"});
  ::close(held);
  ASSERT_EQ(run(same_answers("1", "2")), 0);

  // A file system without unnamed files: the named temporary copy is renamed all the same,
  // and nobody else may read it while it is written (it takes the result's bits only then).
  static mode_t temp_mode = 0;
  shell::sys::Calls no_tmpfile = shell::sys::real_calls();
  no_tmpfile.open = [](const char* path, int flags, mode_t mode) {
    if ((flags & O_TMPFILE) == O_TMPFILE) {
      errno = EOPNOTSUPP;
      return -1;
    }
    if ((flags & O_CREAT) && std::string_view(path).starts_with("resultat-precedent.txt.")) temp_mode = mode;
    return shell::sys::real_calls().open(path, flags, mode);
  };
  std::filesystem::remove("resultat-precedent.txt.tmp99997");
  const std::string before = read_file("resultat.txt");
  {
    shell::sys::ScopedCalls scope(no_tmpfile);
    ASSERT_EQ(run(same_answers("3", "1")), 0);
  }
  EXPECT_EQ(read_file(formats::kPreviousResultName), before);
  EXPECT_EQ(names_with(".tmp"), std::vector<std::string>{});
  EXPECT_EQ(temp_mode, 0600u);
}

// The start-up cleanup removes the names a run gives its temporary copy, and only as regular
// files of the user's: files whose names merely begin alike, another's file, a folder stay.
TEST(DurableCopy, CleanupRemovesOnlyTheRunsOwnNames) {
  TempDir dir;
  ASSERT_NO_FATAL_FAILURE(first_run());
  const std::string base = formats::kPreviousResultName;
  // Process ids above any system's largest: no process has them.
  const std::vector<std::string> left = {base + ".tmp99999999", base + ".tmp99999998-1"};
  std::vector<std::string> kept = {base + ".tmp-mes-notes", base + ".tmpl", base + ".tmp", base + ".tmp12x",
                                   base + ".tmp-1", base + ".tmp1-", base + ".tmp1-2-3", base + ".tmp99996.old"};
  for (const std::string& name : left) write_file(name, "left by a killed run\r\n");
  for (const std::string& name : kept) write_file(name, "mine\r\n");
  std::filesystem::create_directory(base + ".tmp99995");
  kept.push_back(base + ".tmp99995");
  if (::geteuid() == 0) {
    write_file(base + ".tmp99994", "another's\r\n");
    ASSERT_EQ(::chown((base + ".tmp99994").c_str(), kOther, kOther), 0);
    kept.push_back(base + ".tmp99994");
  }
  ASSERT_EQ(run(""), 0);  // a run that makes no copy cleans up too
  std::vector<std::string> names = names_with(".tmp");
  std::sort(names.begin(), names.end());
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(names, kept);
}

// The copy takes the result's group, so that the user's own group never reads a copy of a
// result that only the result's group could; where the group cannot be given, the copy has
// no group bits at all.
TEST(DurableCopy, TakesTheResultsGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file another group needs root";
  TempDir dir;
  ASSERT_NO_FATAL_FAILURE(first_run());
  constexpr gid_t kGroup = 65534;
  // The group given (0), refused to the user (EPERM), or one that the user's namespace does
  // not map (EINVAL, as in a sandbox that maps the user's own group alone).
  for (int refusal : {0, EPERM, EINVAL}) {
    SCOPED_TRACE(refusal == 0 ? "group given" : refusal == EPERM ? "group refused" : "group not mapped");
    ASSERT_EQ(::chown("resultat.txt", static_cast<uid_t>(-1), kGroup), 0);
    ASSERT_EQ(::chmod("resultat.txt", 0640), 0);
    {
      FaultyCalls calls(refusal != 0 ? testing_support::Fault{Call::fchown, 1, refusal} : testing_support::Fault{});
      ASSERT_EQ(run(same_answers("1", "2")), 0);
      EXPECT_EQ(calls.count(Call::fchown), 1);
    }
    struct stat st;
    ASSERT_EQ(::stat(formats::kPreviousResultName, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, refusal != 0 ? 0600u : 0640u);
    if (refusal == 0) {
      EXPECT_EQ(st.st_gid, kGroup);
    }
  }
}

// Every link of a chain obeys the owner rule, for the result, the bank and the copy's name:
// my own link to a shared folder, where another user links on to my precious file.
TEST(LinkChain, EveryLinkObeysTheOwnerRule) {
  if (::geteuid() != 0) GTEST_SKIP() << "links of another user need root";
  TempDir dir;
  std::filesystem::create_directory("pub");
  ASSERT_EQ(::chmod("pub", 01777), 0);
  struct Case {
    const char* what;
    uid_t second_owner;  // the owner of pub/x, the second link
    bool followed;
  };
  const Case cases[] = {
      {"second link of another user in a shared folder", kOther, false},
      {"second link of the user", 0, true},
  };
  for (const Case& c : cases) {
    for (const char* name : {"resultat.txt", "test-psy.txt", formats::kPreviousResultName}) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(name);
      for (const char* n : {"resultat.txt", "test-psy.txt", formats::kPreviousResultName, "pub/x"}) ::unlink(n);
      write_file("precious.txt", "precious\r\n");
      write_file("test-psy.txt", small_bank());
      ASSERT_EQ(run(same_answers("1", "2")), 0);  // a complete result, so that a copy is made
      std::filesystem::remove(name);
      std::filesystem::create_symlink(dir.path() + "/precious.txt", "pub/x");
      ASSERT_EQ(::lchown("pub/x", c.second_owner, c.second_owner), 0);
      std::filesystem::create_symlink(dir.path() + "/pub/x", name);
      bool bank = std::string(name) == "test-psy.txt";
      if (bank) write_file("precious.txt", small_bank());
      int code = run(same_answers("2", "1"));
      if (c.followed) {
        EXPECT_EQ(code, 0);
      } else {
        EXPECT_EQ(code, shell::kAccessDenied);
        EXPECT_EQ(read_file("precious.txt"), bank ? small_bank() : "precious\r\n");
      }
    }
  }
}

TEST(LinkChain, FortyLinksAtMost) {
  TempDir dir;
  write_file("target.txt", "end\r\n");
  // Links l0 -> l1 -> ... -> target.txt.
  auto link_name = [](int i) { return std::to_string(i).insert(0, 1, 'l'); };
  auto chain = [&](int links) {
    for (int i = 0; i < 50; ++i) ::unlink(link_name(i).c_str());
    std::string next = "target.txt";
    for (int i = links - 1; i >= 0; --i) {
      std::filesystem::create_symlink(next, link_name(i));
      next = link_name(i);
    }
  };
  const std::pair<int, int> cases[] = {{1, 0}, {40, 0}, {41, shell::kAccessDenied}};
  for (auto [links, code] : cases) {
    chain(links);
    for (bool writing : {false, true}) {
      shell::TextFile f("l0");
      int got = 0;
      try {
        if (writing) {
          shell::open_to_write(f);
          shell::write_line(f, "end");
        } else {
          shell::open_to_read(f);
        }
        shell::close(f);
      } catch (const shell::IoFailure& e) {
        got = e.code();
      }
      EXPECT_EQ(got, code) << links << " links, " << (writing ? "writing" : "reading");
    }
  }
  EXPECT_EQ(read_file("target.txt"), "end\r\n");
}

// In a shared sticky folder, another user's file is never written; reading is not affected.
TEST(SharedStickyFolder, AnothersFileIsNotWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "files of another user need root";
  TempDir dir;
  struct Case {
    const char* what;
    mode_t folder_mode;
    uid_t folder_owner, file_owner;
    bool written;
  };
  const Case cases[] = {
      {"another's file in a shared sticky folder", 01777, 0, kOther, false},
      {"the folder owner's file", 01777, kOther, kOther, true},
      {"the user's own file", 01777, kOther, 0, true},
      {"a folder without the sticky bit", 0777, 0, kOther, true},
      {"a sticky folder not writable by all", 01770, 0, kOther, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all("shared");
    std::filesystem::create_directory("shared");
    ASSERT_EQ(::chmod("shared", c.folder_mode), 0);
    ASSERT_EQ(::chown("shared", c.folder_owner, c.folder_owner), 0);
    write_file("shared/resultat.txt", "");
    ASSERT_EQ(::chmod("shared/resultat.txt", 0666), 0);
    ASSERT_EQ(::chown("shared/resultat.txt", c.file_owner, c.file_owner), 0);
    shell::TextFile f("shared/resultat.txt");
    int code = 0;
    try {
      shell::open_to_write(f);
      shell::write_line(f, "answers");
      shell::close(f);
    } catch (const shell::IoFailure& e) {
      code = e.code();
    }
    EXPECT_EQ(code, c.written ? 0 : shell::kAccessDenied);
    EXPECT_EQ(read_file("shared/resultat.txt"), c.written ? "answers\r\n" : "");
    shell::TextFile r("shared/resultat.txt");
    EXPECT_NO_THROW(shell::open_to_read(r));
  }
}

// The copy's name in a shared sticky folder, held by another user's file: that file stays,
// and the run stops before the result is touched.
TEST(SharedStickyFolder, AnothersFileAtTheCopysNameStays) {
  if (::geteuid() != 0) GTEST_SKIP() << "files of another user need root";
  TempDir dir;
  std::string result;
  ASSERT_NO_FATAL_FAILURE(first_run(&result));
  write_file(formats::kPreviousResultName, "theirs\r\n");
  ASSERT_EQ(::chown(formats::kPreviousResultName, kOther, kOther), 0);
  ASSERT_EQ(::chmod(".", 01777), 0);
  EXPECT_EQ(run(same_answers("3", "0")), shell::kAccessDenied);
  EXPECT_EQ(read_file(formats::kPreviousResultName), "theirs\r\n");
  EXPECT_EQ(read_file("resultat.txt"), result);
  ASSERT_EQ(::chmod(".", 0700), 0);
}

// The bank's name is opened again each turn: once it leads to the result or to the copy,
// the turn fails before it writes anything.
TEST(BankEachTurn, NeverTheResultNorTheCopy) {
  TempDir dir;
  const std::string bank = small_bank();
  struct Case {
    const char* what;
    const char* swapped_to;  // what test-psy.txt becomes a link to at its second open
  };
  const Case cases[] = {{"the result", "resultat.txt"}, {"the copy", formats::kPreviousResultName}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* n : {"test-psy.txt", "resultat.txt", formats::kPreviousResultName}) ::unlink(n);
    write_file("real-bank.txt", bank);
    std::filesystem::create_symlink("real-bank.txt", "test-psy.txt");
    ASSERT_EQ(run(same_answers("1", "2")), 0);
    const std::string previous = read_file("resultat.txt");
    int bank_opens = 0;
    int code = 0;
    {
      FaultyCalls calls({}, [&](const std::string& path) {
        if (path != "test-psy.txt" || ++bank_opens != 3) return;  // the open of turn 2
        ::unlink("test-psy.txt");
        std::filesystem::create_symlink(c.swapped_to, "test-psy.txt");
      });
      code = run(same_answers("3", "0"));
    }
    EXPECT_EQ(code, shell::kAccessDenied);
    EXPECT_EQ(read_file("resultat.txt"), "code 80\r\n3/0\r\n");  // turn 1 whole, nothing of turn 2
    EXPECT_EQ(read_file(formats::kPreviousResultName), previous);
    EXPECT_EQ(read_file("real-bank.txt"), bank);
  }
  // The user's own chain: the copy's name a link to the bank, the bank's name a link to it.
  // The bank is the file at the copy's name: refused at its first open, nothing replaced.
  for (const char* n : {"test-psy.txt", "resultat.txt", formats::kPreviousResultName}) ::unlink(n);
  write_file("test-psy.txt", bank);
  ASSERT_EQ(run(same_answers("1", "2")), 0);
  const std::string previous = read_file("resultat.txt");
  std::filesystem::rename("test-psy.txt", "real-bank.txt");
  std::filesystem::create_symlink("real-bank.txt", formats::kPreviousResultName);
  std::filesystem::create_symlink(formats::kPreviousResultName, "test-psy.txt");
  EXPECT_EQ(run(same_answers("3", "0")), shell::kAccessDenied);
  EXPECT_TRUE(std::filesystem::is_symlink(formats::kPreviousResultName));
  EXPECT_EQ(read_file("real-bank.txt"), bank);
  EXPECT_EQ(read_file("resultat.txt"), previous);
}

// Closed standard streams are filled even where /dev/null cannot be opened, so that no
// named file takes their numbers.
TEST(StandardStreams, FilledWithoutDevNull) {
  struct Case {
    const char* what;
    std::vector<int> closed;
    bool memory_file;  // memfd_create works
  };
  const Case cases[] = {
      {"output closed, a memory file", {1}, true},
      {"output closed, a pipe", {1}, false},
      {"input and output closed, pipes", {0, 1}, false},
      {"all closed, memory files", {0, 1, 2}, true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      shell::sys::Calls calls = shell::sys::real_calls();
      calls.open = [](const char* path, int flags, mode_t mode) {
        if (std::string(path) == "/dev/null") {
          errno = ENOENT;
          return -1;
        }
        return shell::sys::real_calls().open(path, flags, mode);
      };
      if (!c.memory_file) calls.memfd_create = [](const char*, unsigned) {
          errno = ENOSYS;
          return -1;
        };
      shell::sys::ScopedCalls scope(calls);
      for (int fd : c.closed) ::close(fd);
      shell::start_console();
      for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) < 0) ::_exit(10 + fd);
      shell::FileId id;
      int fd = shell::open_named("resultat.txt", shell::OpenFor::writing, {}, id);
      ::_exit(fd > 2 ? 0 : 20 + fd);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << c.what;
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.what;
  }
}

}  // namespace
}  // namespace questionnaire
