// The event catalogue and the advice dialog run in-process over test channels: the
// transcript, the marker scan, the scores read back, answers, failures and end of input.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "advisor/catalogue.h"
#include "advisor/dialog.h"
#include "shell/text/io_failure.h"
#include "shell/text/statements.h"
#include "tests/support/dialog_run.h"
#include "tests/support/temp_dir.h"

namespace advisor {
namespace {

using testing_support::DialogRun;
using testing_support::TempDir;
using testing_support::write_file;

std::vector<int> events_holding(char c) {
  std::vector<int> found;
  for (int e = 1; e <= kEvents; ++e)
    if (in_letter_row(e, c)) found.push_back(e);
  return found;
}

TEST(Catalogue, Membership) {
  EXPECT_EQ(events_holding('A'), (std::vector<int>{1, 3, 4, 7, 8, 9}));
  EXPECT_EQ(events_holding('E'), (std::vector<int>{9, 10}));
  EXPECT_EQ(events_holding('I'), (std::vector<int>{9}));
  EXPECT_EQ(events_holding(' '), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12}));
  EXPECT_EQ(events_holding('g'), (std::vector<int>{2, 8, 9}));
  EXPECT_EQ(events_holding('l'), std::vector<int>{});
  EXPECT_EQ(events_holding('\r'), std::vector<int>{});
}

TEST(Catalogue, CountsMatchLetterRows) {
  for (int e = 1; e <= kEvents; ++e) {
    int men = 0, women = 0;
    for (char c = 'a'; c <= 'i'; ++c) men += in_letter_row(e, c);
    for (char c = 'A'; c <= 'I'; ++c) women += in_letter_row(e, c);
    EXPECT_EQ(man_count(e), men) << e;
    EXPECT_EQ(woman_count(e), women) << e;
  }
}

TEST(Catalogue, MenuAndSubEventLinesAreNumbered) {
  for (int e = 1; e <= kEvents; ++e) {
    EXPECT_TRUE(menu_line(e).starts_with(std::to_string(e) + " : "));
    for (int s = 1; s <= kSubEvents; ++s) EXPECT_TRUE(sub_event_line(e, s).starts_with(std::to_string(s) + ". "));
  }
  EXPECT_EQ(menu_line(7), "7 : marcher, courrir");
  EXPECT_EQ(sub_event_line(12, 5), "5. preparer le retournement d'une hierarchie");
}

TEST(Catalogue, ValidEventsAreOneToTwelve) {
  const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {12, true}, {13, false}, {-1, false}};
  for (auto [event, valid] : cases) EXPECT_EQ(valid_event(event), valid) << "event " << event;
}

// A reference file made by hand: markers after a blank, two on a line, "lg", a marker as the
// last character of its code line, then filler and the four score lines with S.
std::string reference(const std::string& score_line_tail = "  458") {
  std::string f =
      "x lc y\r\n3/2\r\n"
      "x gA lD y\r\n1/0\r\n"
      "lg x\r\n2/1\r\n"
      "x l y\r\n30/0\r\n"
      "x ld\r\n4/1\r\n"
      "Q end\r\n0/0\r\n";
  for (int n = 13; n <= 160; ++n) f += "---\r\n";
  f += "soumission intellectuelle :    3\r\nintelligence correcte :    8\r\n";
  f += "vraie justice esp\x82r\x82" "e :    0\r\n";
  f += "vraie intelligence (pourmille du maximum) :" + score_line_tail + "\r\n";
  return f;
}

DialogRun advise(const std::string& input) {
  return testing_support::run_dialog(input, [](shell::TextFile& in, shell::TextFile& out) { run_advisor(in, out); });
}

const std::string kNameQuestion = "Quel est le titre de votre fichier de reference ?\r\n";
const std::string kMenu =
    "Quel est l'\x82v\x8Anement principal consid\x82r\x82(1->12)\r\n"
    "1 : vie\r\n2 : construction\r\n3 : nettoyage\r\n4 : reproduction\r\n5 : manger\r\n6 : boire\r\n"
    "7 : marcher, courrir\r\n8 : utiliser ses bras\r\n9 : se faire plaisir\r\n10 : faire, avoir peur\r\n"
    "11 : commander\r\n12 : etre soumis\r\n";
const std::string kAgain = "Autre question ? oui : 1, non : 0\r\n";

std::string advice(const std::string& shares, const std::string& counts_and_scan) {
  return "Quel sous-evenement est-ce (1->5)?\r\n"
         "1. s'alimenter par besoin\r\n2. s'alimenter trop (boulimie,...)\r\n3. avoir faim, s'alimenter trop peu\r\n"
         "4. manger de la gastronomie\r\n5. faire greve de faim\r\n"
         "\r\n\r\nAide de l'ordinateur tenant compte de votre profil\r\n\r\n\r\n"
         "Votre r\x82ponse optimale est \r\n" +
         shares + counts_and_scan;
}

std::string shares(const std::string& s, const std::string& rest) {
  return " selon votre intelligence uniquement (sans cet ordinateur) \x85 " + s + " pourmille\r\n\r\n" +
         " selon votre intuition estim\x82" "e par cet ordinateur \x85 " + rest + " pourmille\r\n";
}

TEST(AdviceDialog, WholeTranscript) {
  TempDir dir;
  write_file("ref.txt", reference());
  DialogRun r = advise("ref\n5\n3\n0\n");
  ASSERT_EQ(r.failure, 0);
  std::string want = kNameQuestion + kMenu +
                     advice(shares("458", "542"),
                            "C'est une question Homme/Femme : 2 / 2\r\n"
                            "cD dQuestions au hasard : Homme : minuscule // Femme : majuscule\r\n"
                            "Th\x82orie hasard influant : max groupe : 8  max personnes : 8\r\n"
                            "Param\x8Atres vous influant : groupe : 2 personnes : 2\r\n") +
                     kAgain;
  EXPECT_EQ(r.console, want);
}

// The line of echoed letters with the legend, and the counts line, for a chosen event.
TEST(AdviceDialog, MarkerScanPerEvent) {
  TempDir dir;
  write_file("ref.txt", reference());
  struct Case {
    int event;
    std::string echoed;
    int group, persons;
  };
  const Case cases[] = {
      {5, "cD d", 2, 2},    // blank after a marker matches; second marker of a line; last character
      {9, "cAgdee", 1, 5},  // no blank; "lg" gives g; the labels of lines 162 and 164 are reached
      {2, "g ", 1, 1},      // g of "lg", then the blank of "x l y"
      {6, " d", 1, 1},      // "lc", "gA", "lD" and "lg" do not match
      {1, "A d", 1, 2},     // a match on "gA" skips the rest of its line, "lD" included
  };
  for (const Case& c : cases) {
    DialogRun r = advise("ref\n" + std::to_string(c.event) + "\n1\n0\n");
    ASSERT_EQ(r.failure, 0);
    std::string legend = c.echoed + "Questions au hasard : Homme : minuscule // Femme : majuscule\r\n";
    EXPECT_NE(r.console.find("\r\n" + legend), std::string::npos) << "event " << c.event;
    std::string counts = "groupe : " + std::to_string(c.group) + " personnes : " + std::to_string(c.persons) + "\r\n";
    EXPECT_NE(r.console.find(counts), std::string::npos) << "event " << c.event;
  }
}

TEST(AdviceDialog, Scores) {
  TempDir dir;
  struct Case {
    std::string file;
    std::string s, rest;
  };
  const Case cases[] = {
      {reference(" 1000"), "1000", "0"},
      {reference("-2147483648"), "-2147483648", "-2147482648"},  // the complement wraps
      {reference("$FF"), "255", "745"},
      {"only\r\nthree\r\nlines\r\n", "0", "1000"},  // shorter than 164 lines
      {"", "0", "1000"},
  };
  for (const Case& c : cases) {
    write_file("ref.txt", c.file);
    DialogRun r = advise("ref\n5\n1\n0\n");
    ASSERT_EQ(r.failure, 0);
    EXPECT_NE(r.console.find(shares(c.s, c.rest)), std::string::npos) << c.s;
  }
}

// A missing file or a bad score line fails as soon as the name is typed, before the menu.
TEST(AdviceDialog, FailuresRightAfterTheName) {
  TempDir dir;
  write_file("resultat.txt", reference());
  write_file("ref.txt", reference(" abc"));
  const std::pair<const char*, int> cases[] = {
      {"absent\n", shell::kFileNotFound},
      {"resultat.txt\n", shell::kFileNotFound},  // the name is typed without ".txt"
      {"resultat \n", shell::kFileNotFound},
      {"ref\n5\n1\n0\n", shell::kBadNumber},  // the score line reads " abc"
  };
  for (auto [typed, failure] : cases) {
    DialogRun r = advise(typed);
    EXPECT_EQ(r.failure, failure) << typed;
    EXPECT_EQ(r.console, kNameQuestion) << typed;
  }
}

TEST(AdviceDialog, AnswersAndEndOfInput) {
  TempDir dir;
  write_file("ref.txt", reference());
  struct Case {
    std::string input;
    int failure;
    int menus;    // how many times the event menu was shown
    int advices;  // how many advices were given
  };
  const Case cases[] = {
      {"ref\n", 0, 1, 0},                       // end of input at the event question
      {"ref\n5\n", 0, 1, 1},                    // at the sub-event: 0 is accepted
      {"ref\n5\n2\n", 0, 1, 1},                 // at the continue question: 0 ends
      {"ref\n13\n0\n-1\n5\n1\n0\n", 0, 4, 1},  // events outside 1 to 12 are asked again
      {"ref\n5\n1\n2\n6\n1\n-1\n7\n1\n0\n", 0, 3, 3},  // 2 and -1 go on without the name
      {"ref\nfive\n", shell::kBadNumber, 1, 0},
      {"ref\n5\nx\n", shell::kBadNumber, 1, 0},
      {"ref\n5\n1\noui\n", shell::kBadNumber, 1, 1},
  };
  auto count = [](const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t p = 0; (p = text.find(what, p)) != std::string::npos; p += what.size()) ++n;
    return n;
  };
  for (const Case& c : cases) {
    DialogRun r = advise(c.input);
    EXPECT_EQ(r.failure, c.failure) << c.input;
    EXPECT_EQ(count(r.console, kMenu), c.menus) << c.input;
    EXPECT_EQ(count(r.console, "Votre r\x82ponse optimale"), c.advices) << c.input;
    EXPECT_EQ(count(r.console, kNameQuestion), 1) << c.input;
  }
}

TEST(AdviceDialog, FileEndingBeforeEightyMarkers) {
  TempDir dir;
  write_file("ref.txt", "x lc y\r\n3/1\r\n\x1A" "x ld y\r\n3/1\r\n");
  DialogRun r = advise("ref\n5\n1\n0\n");
  ASSERT_EQ(r.failure, 0);
  EXPECT_NE(r.console.find("\r\ncQuestions au hasard"), std::string::npos);
  EXPECT_NE(r.console.find("groupe : 1 personnes : 0\r\n"), std::string::npos);
}

TEST(AdviceDialog, ReferenceFileIsClosedAfterAFailure) {
  TempDir dir;
  write_file("ref.txt", reference());
  EXPECT_EQ(advise("ref\n5\nx\n").failure, shell::kBadNumber);
  shell::TextFile writer("ref.txt");
  EXPECT_NO_THROW(shell::open_to_write(writer));  // would be refused while a reader still held the file
}

}  // namespace
}  // namespace advisor
