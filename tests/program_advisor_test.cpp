// The advisor program run as a user would: on a result file the questionnaire program
// wrote (scores and marker scans), and on a missing file.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::read_file;
using testing_support::run_program;
using testing_support::TempDir;
using testing_support::write_file;

// The echoed letters and counts that a scan of `result` gives for the letters `row`.
struct Expected {
  std::string echoed;
  int group = 0, persons = 0;
};

Expected expected_scan(const std::string& result, const std::string& row) {
  Expected x;
  std::size_t pos = 0;
  for (int i = 0; i < 80; ++i) {
    std::size_t end = result.find("\r\n", pos);
    std::string code = result.substr(pos, end - pos);
    std::size_t answer = end + 2;
    pos = result.find("\r\n", answer) + 2;
    char letter = code[code.find_first_of("lg") + 1];
    if (row.find(letter) == std::string::npos) continue;
    x.echoed += letter;
    if (result[answer] == '3')
      ++x.group;
    else
      ++x.persons;
  }
  return x;
}

TEST(AdvisorProgram, RoundTripWithTheQuestionnaire) {
  TempDir dir;
  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  std::string answers;
  for (int i = 0; i < 80; ++i) answers += std::to_string(i % 5) + "\n" + std::to_string(i % 3) + "\n";
  ASSERT_EQ(run_program(REVIDUDAREZ, dir.path(), answers).status, 0);
  std::string result = read_file("resultat.txt");

  auto run = run_program(MIRELON, dir.path(), "resultat\n5\n1\n1\n9\n4\n0\n");
  ASSERT_EQ(run.status, 0) << run.err;
  // The answers "0/0" typed (i = 0, 15, ...) read as questions left unanswered.
  EXPECT_EQ(run.err,
            "Attention : resultat.txt n'est pas un r\x82sultat complet du questionnaire (interrompu ?), ces conseils "
            "n'ont pas de sens.\n");
  // 80 kinds 0,1,2 in turn: 27 + 54 + 78 = 159, 662.5 per mille, written 663.
  EXPECT_NE(run.out.find("(sans cet ordinateur) \x85 663 pourmille\r\n"), std::string::npos);
  EXPECT_NE(run.out.find("par cet ordinateur \x85 337 pourmille\r\n"), std::string::npos);

  const std::pair<std::string, int> events[] = {{"cdCD", 8}, {"abcdefghiABCDEFGHI", 36}};
  std::size_t from = 0;
  for (const auto& [row, most] : events) {
    Expected x = expected_scan(result, row);
    std::string want = "\r\n" + x.echoed + "Questions au hasard : Homme : minuscule // Femme : majuscule\r\n" +
                       "Th\x82orie hasard influant : max groupe : " + std::to_string(most) +
                       "  max personnes : " + std::to_string(most) + "\r\n" +
                       "Param\x8Atres vous influant : groupe : " + std::to_string(x.group) +
                       " personnes : " + std::to_string(x.persons) + "\r\n";
    std::size_t at = run.out.find(want, from);
    EXPECT_NE(at, std::string::npos) << row;
    from = at == std::string::npos ? from : at + want.size();
  }
  EXPECT_EQ(expected_scan(result, "abcdefghiABCDEFGHI").echoed.size(), 80u);
}

// A re-run keeps the last complete result as resultat-precedent.txt, which the advisor reads
// by that name.
TEST(AdvisorProgram, ReadsThePreviousResult) {
  TempDir dir;
  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  std::string kind2, kind0;
  for (int i = 0; i < 80; ++i) kind2 += "1\n2\n", kind0 += "1\n0\n";
  ASSERT_EQ(run_program(REVIDUDAREZ, dir.path(), kind2).status, 0);  // weight 240: 1000 per mille
  ASSERT_EQ(run_program(REVIDUDAREZ, dir.path(), kind0).status, 0);  // weight 80: 333 per mille
  const std::pair<const char*, const char*> files[] = {{"resultat-precedent", " 1000 pourmille"},
                                                       {"resultat", " 333 pourmille"}};
  for (const auto& [name, score] : files) {
    auto run = run_program(MIRELON, dir.path(), std::string(name) + "\n1\n1\n0\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(std::string("(sans cet ordinateur) \x85") + score), std::string::npos) << name;
  }
}

// A result left by a questionnaire stopped after its first code line: the advice is the
// same as ever (score 0), and one line on standard error says the file is not a complete
// result, naming the kept copy when that one is complete. A complete reference gets no word.
TEST(AdvisorProgram, WarnsOfAnIncompleteResult) {
  TempDir dir;
  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  std::string answers;
  for (int i = 0; i < 80; ++i) answers += "1\n2\n";
  ASSERT_EQ(run_program(REVIDUDAREZ, dir.path(), answers).status, 0);
  const std::string complete = read_file("resultat.txt");
  const std::string stopped = complete.substr(0, complete.find("\r\n") + 2);
  // Whole, but its second question has the answer line of a question left unanswered.
  std::string unanswered = complete;
  unanswered.replace(unanswered.find("\r\n1/2\r\n") + 2, 3, "0/0");
  const std::string warning = "Attention : resultat.txt n'est pas un r\x82sultat complet du questionnaire (interrompu ?), "
                              "ces conseils n'ont pas de sens";
  struct Case {
    const char* name;
    std::string reference, copy;  // the bytes of resultat.txt and resultat-precedent.txt ("" for none)
    std::string err;
    std::string typed = "resultat";  // the name typed, and so the reference's file
  } cases[] = {
      {"stopped, no copy", stopped, "", warning + ".\n"},
      {"stopped, complete copy", stopped, complete,
       warning + " ; le dernier r\x82sultat complet est resultat-precedent (tapez ce nom).\n"},
      {"stopped, stopped copy", stopped, stopped, warning + ".\n"},
      {"stopped, copy with a question unanswered", stopped, unanswered, warning + ".\n"},
      {"a question unanswered, complete copy", unanswered, complete,
       warning + " ; le dernier r\x82sultat complet est resultat-precedent (tapez ce nom).\n"},
      {"complete", complete, stopped, ""},
      // Whole and every answer line filled, but kept by a run that ended before its last number.
      {"complete, kept under the incomplete mark", complete, stopped,
       "Attention : resultats/resultat-2027-01-03-170458-incomplet.txt n'est pas un r\x82sultat complet du "
       "questionnaire (interrompu ?), ces conseils n'ont pas de sens.\n",
       "resultats/resultat-2027-01-03-170458-incomplet"},
  };
  ::mkdir("resultats", 0700);
  for (const Case& c : cases) {
    write_file(c.typed + ".txt", c.reference);
    ::unlink("resultat-precedent.txt");
    if (!c.copy.empty()) write_file("resultat-precedent.txt", c.copy);
    auto run = run_program(MIRELON, dir.path(), c.typed + "\n5\n1\n0\n");
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_EQ(run.err, c.err) << c.name;
    const char* score = c.reference != stopped ? " 1000 pourmille" : " 0 pourmille";
    EXPECT_NE(run.out.find(std::string("(sans cet ordinateur) \x85") + score), std::string::npos) << c.name;
  }
}

// The advisor's reference file is opened as any named file: nothing but a regular file.
TEST(AdvisorProgram, ReferenceThatIsNotAFile) {
  TempDir dir;
  ASSERT_EQ(::mkfifo("tube.txt", 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", "zero.txt"), 0);
  for (const char* name : {"tube", "zero"}) {
    auto run = run_program(MIRELON, dir.path(), std::string(name) + "\n");
    EXPECT_EQ(run.status, 1) << name;
    EXPECT_EQ(run.err, "Acc\x8As au fichier refus\x82.\n" + std::string(name) +
                           ".txt : lecture impossible (Acc\x8As au fichier refus\x82)\n")
        << name;
  }
}

TEST(AdvisorProgram, MissingFileOnStandardError) {
  TempDir dir;
  auto run = run_program(MIRELON, dir.path(), "resultat\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Quel est le titre de votre fichier de reference ?\r\n");
  EXPECT_EQ(run.err, "Fichier introuvable.\nresultat.txt : lecture impossible (Fichier introuvable)\n");
}

}  // namespace
