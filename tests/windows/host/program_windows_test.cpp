// The Windows programs as Windows programs: a result that another Windows program holds is
// error 32 for both, a kept copy held for a moment is replaced once let go, one held for good
// is left when its result is kept, and a name typed in code page 850 opens the file of that name.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::read_file;
using testing_support::run_program;
using testing_support::TempDir;
using testing_support::write_file;

using testing_support::ProgramRun;

// Starts the holder of `name`, for `ms` milliseconds or until let go (ms empty), and waits
// until it holds the file; it shares reading, and deleting too with `share_delete`.
testing_support::StartedProgram hold(const std::string& name, const std::string& ms = "", bool share_delete = false) {
  std::vector<std::string> args{name, "held"};
  if (share_delete) args.insert(args.begin(), "-d");
  if (!ms.empty()) args.push_back(ms);
  std::filesystem::remove("held");
  auto started = testing_support::start_on_pipe(HOLD_FILE, {}, args);
  for (int i = 0; i < 3000 && !testing_support::exists("held"); ++i) ::usleep(10000);
  std::filesystem::remove("held");
  return started;
}

// Lets the holder go (one held for some milliseconds goes by itself) and waits for its end;
// its exit status.
int let_go(const testing_support::StartedProgram& holder) {
  write_file("held.go", "");
  int status = 0;
  ::waitpid(holder.pid, &status, 0);
  ::close(holder.input);
  std::filesystem::remove("held.go");
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(HeldResult, IsErrorThirtyTwoForBothPrograms) {
  TempDir dir;
  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  write_file("resultat.txt", "kept\r\n");
  write_file("resultat-precedent.txt", "older\r\n");
  auto holder = hold("resultat.txt");
  ASSERT_GT(holder.pid, 0);

  // The line naming the file says that another program holds it, without guessing which: the
  // questionnaire opens it to write, before anything else changes, the advisor to read.
  const std::string held = "Erreur E/S 32.\nresultat.txt : ";
  const std::string by_other = " impossible (Erreur E/S 32) : un autre programme tient ce fichier ouvert ; fermez-le\n";
  auto questionnaire = run_program(REVIDUDAREZ, dir.path(), "1\n1\n");
  EXPECT_EQ(questionnaire.status, 1);
  EXPECT_TRUE(questionnaire.err.starts_with(held + "\x82" "criture" + by_other)) << questionnaire.err;
  auto advisor = run_program(MIRELON, dir.path(), "resultat\n");
  EXPECT_EQ(advisor.status, 1);
  EXPECT_TRUE(advisor.err.starts_with(held + "lecture" + by_other)) << advisor.err;

  EXPECT_EQ(let_go(holder), 0);
  EXPECT_EQ(read_file("resultat.txt"), "kept\r\n");
  EXPECT_EQ(read_file("resultat-precedent.txt"), "older\r\n");
}

// Every answer 1: the whole input of one questionnaire.
const std::string kAllOnes = [] {
  std::string input;
  for (int i = 0; i < 160; ++i) input += "1\n";
  return input;
}();

// A questionnaire run on the sample bank, in `dir`; its exit status.
int complete_run(const TempDir& dir) {
  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  return run_program(REVIDUDAREZ, dir.path(), kAllOnes).status;
}

TEST(HeldResult, AKeptCopyHeldForAMomentIsReplacedOnceLetGo) {
  TempDir dir;
  ASSERT_EQ(complete_run(dir), 0);
  ASSERT_EQ(complete_run(dir), 0);  // the kept copy exists now
  const std::string second = read_file("resultat.txt");

  auto moment = hold("resultat-precedent.txt", "300");
  auto run = run_program(REVIDUDAREZ, dir.path(), kAllOnes);
  let_go(moment);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read_file("resultat-precedent.txt"), second);
}

// The temporary copies in the current folder.
std::size_t temporary_copies() {
  std::size_t left = 0;
  for (const auto& e : std::filesystem::directory_iterator(".")) left += e.path().filename().string().find(".tmp") != std::string::npos;
  return left;
}

// A copy held for good, by a program that shares reading only or deleting too, cannot be
// replaced: the questionnaire runs to its end when the result it would have copied is kept in
// resultats/, and says why the copy stays; when no kept result has its bytes, it stops there.
TEST(HeldResult, AKeptCopyHeldForGoodIsLeftWhenItsResultIsKept) {
  const std::string left_line =
      "resultat-precedent.txt laiss\x82 tel quel : un autre programme le tient ouvert, et le r\x82sultat qu'il "
      "aurait re\x87u est d\x82j\x85 gard\x82 dans resultats/.\n";
  for (bool share_delete : {false, true}) {
    SCOPED_TRACE(share_delete ? "sharing deletion" : "sharing reading only");
    TempDir dir;
    ASSERT_EQ(complete_run(dir), 0);
    ASSERT_EQ(complete_run(dir), 0);  // the kept copy exists now
    const std::string copy = read_file("resultat-precedent.txt");
    const std::string before = read_file("resultat.txt");

    auto holder = hold("resultat-precedent.txt", "", share_delete);
    auto run = run_program(REVIDUDAREZ, dir.path(), kAllOnes);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, left_line);
    EXPECT_EQ(read_file("resultat-precedent.txt"), copy);
    EXPECT_NE(run.out.find("vraie intelligence"), std::string::npos);  // the scores are shown
    const std::string now = read_file("resultat.txt");
    EXPECT_NE(now, before);
    std::size_t kept = 0;
    for (const auto& e : std::filesystem::directory_iterator("resultats")) kept += read_file(e.path()) == now;
    EXPECT_EQ(kept, 1u) << "the new result is not kept";

    // No kept result holds the result's bytes any more: the run stops before it empties it.
    for (const auto& e : std::filesystem::directory_iterator("resultats")) write_file(e.path(), "autre\r\n");
    const std::string last = read_file("resultat.txt");
    run = run_program(REVIDUDAREZ, dir.path(), kAllOnes);
    let_go(holder);
    EXPECT_EQ(run.status, 1);
    // Said as the file held open that it is, not as a refused access.
    EXPECT_NE(run.err.find("resultat-precedent.txt : copie de sauvegarde impossible (Erreur E/S 32)"), std::string::npos)
        << run.err;
    EXPECT_EQ(read_file("resultat.txt"), last);  // the result is not emptied when its copy fails
    EXPECT_EQ(read_file("resultat-precedent.txt"), copy);
    EXPECT_EQ(temporary_copies(), 0u) << "a temporary copy was left behind";
  }
}

// "résultat" typed at the advisor's console (code page 850 bytes) opens résultat.txt, whose
// name wine keeps in UTF-8 on this side.
TEST(WindowsNames, ANameTypedInCodePage850OpensItsFile) {
  TempDir dir;
  ASSERT_EQ(complete_run(dir), 0);
  std::filesystem::rename("resultat.txt", "r\xC3\xA9sultat.txt");
  auto run = run_program(MIRELON, dir.path(), "r\x82sultat\n5\n1\n0\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(" 667 pourmille"), std::string::npos) << run.out;
}

// Names that code page 850 cannot spell, as wine keeps them on this side (UTF-8): the files
// they name are read, and a message shows each character the code page lacks as '?'.
const std::string kSister = "s\xC5\x93ur";        // sœur
const std::string kLukasz = "\xC5\x81ukasz";       // Łukasz
const std::string kTokyo = "\xE6\x9D\xB1\xE4\xBA\xAC";  // 東京

// A device's name typed at the advisor is refused as no file, whatever the device does.
TEST(WindowsNames, DeviceNamesAreNoFiles) {
  TempDir dir;
  for (const std::string name : {"CON", "nul", "COM1"}) {
    ProgramRun run = run_program(MIRELON, dir.path(), name + "\n");
    EXPECT_EQ(run.status, 1) << name;
    EXPECT_EQ(run.err, "Acc\x8As au fichier refus\x82.\n" + name +
                           ".txt : lecture impossible (Acc\x8As au fichier refus\x82) : ce nom est celui d'un "
                           "p\x82riph\x82rique de Windows, pas d'un fichier\n");
  }
}

TEST(WindowsNames, ATableOfAFileNamedOutsideCodePage850) {
  TempDir dir;
  ASSERT_EQ(complete_run(dir), 0);
  std::filesystem::rename("resultat.txt", kSister + ".txt");
  ProgramRun run = run_program(MIRELON, dir.path(), "", "", {"--tableau", kSister + ".txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(" : s?ur.txt\n"), std::string::npos) << run.out;

  // A missing one is named in the failure's line the same way.
  run = run_program(MIRELON, dir.path(), "", "", {"--tableau", kTokyo + ".txt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Fichier introuvable.\n??.txt : lecture impossible (Fichier introuvable)\n");
}

TEST(WindowsNames, TheExportOfAFolderHoldsEveryName) {
  TempDir dir;
  ASSERT_EQ(complete_run(dir), 0);
  std::filesystem::create_directory("dossier");
  // Kept results of clients whose codes code page 850 cannot spell, and a file of another name
  // that the folder's export passes over but that names no file of its own.
  const std::string kept[] = {kSister + "-2026-12-24-153012.txt", kLukasz + "-2026-12-24-153013.txt"};
  for (const std::string& name : kept) std::filesystem::copy_file("resultat.txt", "dossier/" + name);
  std::filesystem::copy_file("resultat.txt", "dossier/" + kTokyo + ".txt");
  ProgramRun run = run_program(MIRELON, dir.path(), "", "", {"--csv", "dossier", "dossier/" + kTokyo + ".txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  for (const std::string& name : kept) EXPECT_NE(run.out.find(name), std::string::npos) << name << "\n" << run.out;
  EXPECT_NE(run.out.find(kTokyo + ".txt"), std::string::npos) << run.out;
}

TEST(WindowsNames, ACheckOfABankByItsFullPathUnderAFolderOutsideCodePage850) {
  TempDir dir;
  const std::string folder = kLukasz + " \xC5\x92" "dipe";  // Łukasz Œdipe
  std::filesystem::create_directory(folder);
  write_file(folder + "/test-psy.txt", read_file(SAMPLE_BANK));
  const std::string full = dir.path() + "/" + folder + "/test-psy.txt";
  ProgramRun run = run_program(REVIDUDAREZ, dir.path(), "", "", {"--check", full});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string shown = dir.path() + "/?ukasz ?dipe/test-psy.txt : aucun probl\x8Ame, 80 questions.\n";
  EXPECT_TRUE(run.out.ends_with(shown)) << run.out;
}

// A bank source named in letters code page 850 lacks is read by its name and converted; the
// source stays as it was.
TEST(WindowsNames, AConversionOfASourceNamedOutsideCodePage850) {
  TempDir dir;
  const std::string source = "banque-" + kSister + ".txt";
  std::string bank = read_file(SAMPLE_BANK);
  for (std::size_t at = 0; (at = bank.find("\r\n", at)) != std::string::npos;) bank.erase(at, 1);  // LF ends
  write_file(source, bank);
  ProgramRun run = run_program(REVIDUDAREZ, dir.path(), "", "", {"--convertir", source});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_TRUE(run.out.starts_with("banque-s?ur.txt : lu en ")) << run.out;
  EXPECT_EQ(read_file("test-psy.txt"), read_file(SAMPLE_BANK));
  EXPECT_EQ(read_file(source), bank);
}

// A client's code given on the command line reaches the kept result's name as it was typed.
TEST(WindowsNames, AClientCodeWithAccentsNamesItsKeptResult) {
  TempDir dir;
  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  const std::string code = "\xC3\x89lo\xC3\xAFse";  // Éloïse
  ProgramRun run = run_program(REVIDUDAREZ, dir.path(), kAllOnes, "", {"--console", "--client", code});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> kept;
  for (const auto& e : std::filesystem::directory_iterator("resultats")) kept.push_back(e.path().filename().string());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(kept[0].starts_with(code + "-")) << kept[0];
}

// Whole names past 259 characters, under folders as deep as a synced Documents makes them:
// given on the command line, they are opened whole.
TEST(WindowsNames, NamesPastTheShortLimitOpenWhole) {
  TempDir dir;
  ASSERT_EQ(complete_run(dir), 0);
  std::string deep = std::string(100, 'a') + "/" + std::string(100, 'b') + "/" + std::string(100, 'c');
  std::filesystem::create_directories(deep);
  std::filesystem::copy_file("resultat.txt", deep + "/resultat.txt");
  std::filesystem::copy_file("test-psy.txt", deep + "/test-psy.txt");
  ProgramRun run = run_program(MIRELON, dir.path(), "", "", {"--tableau", deep + "/resultat.txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("667"), std::string::npos) << run.out;
  run = run_program(REVIDUDAREZ, dir.path(), "", "", {"--check", dir.path() + "/" + deep + "/test-psy.txt"});
  EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
