// The bank check on small banks that each hold one fault: the line and words of each
// finding, the sample bank with none, the run's warning, and the marker scan it predicts
// checked against the advisor's own scan of a real run's result file.
#include "bank_check/bank_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "advisor/dialog.h"
#include "bank_check/finding_words.h"
#include "bank_check/marker_scan.h"
#include "questionnaire/dialog.h"
#include "shell/text/io_failure.h"
#include "tests/support/dialog_run.h"
#include "tests/support/temp_dir.h"

namespace bank_check {
namespace {

using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

// A clean bank's lines: a code line "Qnn la #n" (letters a to I in turn), a question and
// three numbered answers, with no "l" or "g" in the display lines.
std::vector<std::string> clean_lines() {
  const std::string letters = "abcdefghiABCDEFGHI";
  std::vector<std::string> lines;
  for (int q = 1; q <= 80; ++q) {
    char number[8];
    std::snprintf(number, sizeof number, "%02d", q);
    lines.push_back(std::string("Q") + number + (q % 2 ? " l" : " g") + letters[(q - 1) % 18] + " #" +
                    std::to_string(q));
    lines.push_back("Question " + std::to_string(q) + " : que fait Marc ce jour-ci ?");
    lines.push_back("   1. Marc part.");
    lines.push_back("   2. Marc attend.");
    lines.push_back("   3. Marc demande.");
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + end;
  return bytes;
}

// The clean bank with line `n` (1 for the first) set to `text`.
std::string with_line(int n, const std::string& text) {
  auto lines = clean_lines();
  lines[static_cast<std::size_t>(n - 1)] = text;
  return joined(lines);
}

// The clean bank with lines `n` (1 for the first) set to their texts.
std::string with_lines(const std::vector<std::pair<int, std::string>>& texts) {
  auto lines = clean_lines();
  for (const auto& [n, text] : texts) lines[static_cast<std::size_t>(n - 1)] = text;
  return joined(lines);
}

// The clean bank with `text` after every code line.
std::string with_each_code_line(const std::string& text) {
  auto lines = clean_lines();
  for (std::size_t n = 0; n < lines.size(); n += 5) lines[n] += text;
  return joined(lines);
}

std::string without_line(int n) {
  auto lines = clean_lines();
  lines.erase(lines.begin() + (n - 1));
  return joined(lines);
}

std::string with_line_after(int n, const std::string& text) {
  auto lines = clean_lines();
  lines.insert(lines.begin() + n, text);
  return joined(lines);
}

std::string first_lines(std::size_t n) {
  auto lines = clean_lines();
  lines.resize(n);
  return joined(lines);
}

// The sample bank with lines `lf` (1 for the first) ended by a lone LF.
std::string sample_with_lf_ends(std::initializer_list<int> lf) {
  std::string bank = read_file(SAMPLE_BANK), out;
  int line = 1;
  for (std::size_t i = 0; i < bank.size(); ++i) {
    bool end = bank.compare(i, 2, "\r\n") == 0;
    if (end && std::find(lf.begin(), lf.end(), line) != lf.end()) continue;  // its CR dropped
    out += bank[i];
    if (bank[i] == '\n') ++line;
  }
  return out;
}

std::vector<Finding> check(const std::string& bytes) {
  TempDir dir;
  write_file("test-psy.txt", bytes);
  return check_bank("test-psy.txt");
}

std::string listed(const std::vector<Finding>& found) {
  std::string text;
  for (const Finding& f : found) text += std::to_string(f.line) + ": " + f.text + "\n";
  return text;
}

struct Case {
  const char* what;
  std::string bank;
  std::vector<std::pair<int, std::string>> want;  // each finding's line and part of its text
};

TEST(BankCheck, EachFaultIsFoundOnItsLine) {
  const std::string all = joined(clean_lines());
  const Case cases[] = {
      {"clean bank", all, {}},
      {"lone CR line ends", joined(clean_lines(), "\r"), {}},
      {"blank lines after line 400", all + "\r\n  \r\n", {}},
      {"0x1A as the last byte", all + "\x1A", {}},
      {"LF line ends",
       joined(clean_lines(), "\n"),
       {{1,
         "400 lignes finissent par LF seul (la fin de ligne d'Unix), la premi\x8Are ici : le questionnaire ne "
         "reconna\x8Ct que celle de Windows (CR LF) ; il lit ces lignes comme une seule et pose des questions vides "
         "ou d\x82"
         "cal\x82"
         "es ; "
         "corriger : revidudarez --convertir test-psy.txt"}}},
      {"UTF-8 text",
       with_line(7, "   1. Marc part \xC3\xA9tonn\xC3\xA9."),
       {{7,
         "2 caract\x8Ares en UTF-8, le premier ici (\xAE \x82 \xAF s'affiche \xAE \xC3\xA9 \xAF) : le questionnaire "
         "lit la page de code 850 et montre chacun comme 2 \x85 4 caract\x8Ares faux ; corriger : revidudarez "
         "--convertir test-psy.txt"}}},
      // The letters of a bank saved by a Windows editor, one of them inside a word.
      {"Windows-1252 text",
       with_line(7, "   1. Marc pr\xE9vient sa s\x9Cur."),
       {{7,
         "texte en Windows-1252 (la page de code des \x82" "diteurs de Windows), la premi\x8Are lettre ici (\xAE \x82 "
         "\xAF s'affiche \xAE \xE9 \xAF) : le questionnaire lit la page de code 850 et montre ces lettres comme "
         "d'autres ; corriger : revidudarez --convertir test-psy.txt"}}},
      // A blank line after each question: one finding, none of what it shifts.
      {"a blank line after each question",
       [] {
         std::string bank;
         std::vector<std::string> lines = clean_lines();
         for (std::size_t i = 0; i < lines.size(); ++i) bank += lines[i] + (i % 5 == 4 ? "\r\n\r\n" : "\r\n");
         return bank;
       }(),
       {{6,
         "une ligne vide apr\x8As chaque question, la premi\x8Are ici (66 dans les 400 premi\x8Ares lignes) : le "
         "questionnaire lit 5 lignes par question, sans ligne entre elles ; il prend chaque ligne vide pour la "
         "ligne cach\x82" "e de la question suivante et d\x82" "cale toutes les autres ; corriger : revidudarez "
         "--convertir test-psy.txt (qui retire ces lignes vides)"}}},
      {"a blank code line",
       with_line(21, ""),
       {{21,
         "question 5, ligne cach\x82" "e : ligne vide \x85 la place de la ligne cach\x82" "e ; mirelon ne compte "
         "jamais cette question ; corriger : supprimer la ligne vide en trop au-dessus de la question, ou remettre "
         "ici sa ligne cach\x82" "e"},
        {396, "79 marqueurs dans les lignes cach\x82" "es au lieu de 80"}}},
      {"399 lines",
       without_line(400),
       {{399, "le questionnaire ne lit que 399 lignes au lieu de 400 ; il pose la question 80 avec des lignes vides"}}},
      {"a 401st line",
       all + "Q81 la #81\r\n",
       {{401, "1 ligne non vide apr\x8As la 400e : le questionnaire ne la lit jamais"}}},
      {"390 lines: two questions asked empty",
       first_lines(390),
       {{390, "ne lit que 390 lignes au lieu de 400 ; il pose les questions 79 et 80 avec des lignes vides"},
        {390, "78 marqueurs dans les lignes cach\x82" "es au lieu de 80"}}},
      {"a line lost in question 79: two questions shifted",
       without_line(393),
       {{395, "d\x82" "cal\x82" "s d'une ligne pour les questions 79 et 80 (il en manque plus haut"},
        {399, "ne lit que 399 lignes au lieu de 400 ; il pose la question 80 avec des lignes vides"}}},
      {"0x1A before the end",
       first_lines(200) + "\x1A" + "rest\r\n",
       {{200, "ne lit que 200 lignes au lieu de 400 ; il pose les questions 41 \x85 80"},
        {200,
         "40 marqueurs dans les lignes cach\x82" "es au lieu de 80 : mirelon en cherche les 40 derniers dans les "
         "lignes de score"},
        {201,
         "un octet 0x1A (fin de fichier) coupe la banque ici : le questionnaire s'arr\x88te \x85 lui et ne lit "
         "jamais les 6 octets qui le suivent"}}},
      {"a block of 4 lines",
       without_line(15),
       {{15,
         "question 3, \x85 la place de la r\x82ponse 3 : une ligne qui a la forme d'une ligne cach\x82" "e ; "
         "les blocs de 5 lignes (la ligne cach\x82" "e, puis les quatre affich\x82" "es) sont d\x82"
         "cal\x82s d'une ligne pour les questions 3 \x85 80 (il en manque plus haut"},
        {399, "ne lit que 399 lignes"}}},
      // The code line of that block is in its place: the finding names the first line that is not.
      {"a block of 4 lines, its question missing",
       without_line(12),
       {{12,
         "question 3, \x85 la place de l'\x82nonc\x82 : une ligne qui a la forme de la r\x82ponse 1 ; "
         "les blocs de 5 lignes (la ligne cach\x82" "e, puis les quatre affich\x82" "es) sont d\x82"
         "cal\x82s d'une ligne pour les questions 3 \x85 80 (il en manque plus haut"},
        {399, "ne lit que 399 lignes"}}},
      // Shifted from the very first block: the answers' numbers show where the code lines stand.
      {"the first line missing",
       without_line(1),
       {{1,
         "question 1, \x85 la place de la ligne cach\x82" "e : une ligne qui a la forme de l'\x82nonc\x82 ; "
         "les blocs de 5 lignes (la ligne cach\x82" "e, puis les quatre affich\x82" "es) sont d\x82"
         "cal\x82s d'une ligne pour les questions 1 \x85 80 (il en manque au d\x82""but"},
        {399, "ne lit que 399 lignes"}}},
      {"the first question missing",
       without_line(2),
       {{2,
         "question 1, \x85 la place de l'\x82nonc\x82 : une ligne qui a la forme de la r\x82ponse 1 ; "
         "les blocs de 5 lignes (la ligne cach\x82" "e, puis les quatre affich\x82" "es) sont d\x82"
         "cal\x82s d'une ligne pour les questions 1 \x85 80 (il en manque au d\x82""but"},
        {399, "ne lit que 399 lignes"}}},
      // Shifted by 2 lines from question 3 and by 3 from question 41, in a bank whose display
      // lines hold markers: blocks shifted by two amounts, and question 1 in its place.
      {"blocks shifted by two amounts",
       sample_with_lf_ends({11, 12, 201}),
       {{11, "3 lignes finissent par LF seul (la fin de ligne d'Unix), la premi\x8Are ici"},
        {14,
         "question 3, \x85 la place de l'\x82nonc\x82 : une ligne qui a la forme de la r\x82ponse 2 ; "
         "les blocs de 5 lignes (la ligne cach\x82" "e, puis les quatre affich\x82" "es) sont d\x82"
         "cal\x82s de 2 lignes pour les questions 3 \x85 80"},
        {400, "ne lit que 397 lignes au lieu de 400"}}},
      {"a block of 6 lines",
       with_line_after(15, "   4. Marc part."),
       {{16,
         "question 4, \x85 la place de la ligne cach\x82" "e : une ligne qui a la forme de la r\x82ponse 3 ; "
         "les blocs de 5 lignes (la ligne cach\x82" "e, puis les quatre affich\x82" "es) sont d\x82"
         "cal\x82s d'une ligne pour les questions 4 \x85 80 (il y en a de trop plus haut"},
        {401, "1 ligne non vide apr\x8As la 400e"}}},
      // A short line added after a question: the shift is named at the added line.
      {"a short line added inside a block",
       with_line_after(12, "Que faire ?"),
       {{13,
         "question 3, \x85 la place de la r\x82ponse 1 : une ligne qui a la forme de l'\x82nonc\x82 ; "
         "les blocs de 5 lignes (la ligne cach\x82" "e, puis les quatre affich\x82" "es) sont d\x82"
         "cal\x82s d'une ligne pour les questions 3 \x85 80 (il y en a de trop plus haut"},
        {401, "1 ligne non vide apr\x8As la 400e"}}},
      {"a question where its code line should be",
       with_line(46, "Question 10 : que fait Marc ce jour-ci ?"),
       {{46,
         "question 10, \x85 la place de la ligne cach\x82" "e : une ligne qui a la forme d'une ligne affich\x82"
         "e ; le questionnaire la copie dans resultat.txt, o\x97 mirelon ne trouve pas le marqueur de la question ; "
         "les autres questions sont \x85 leur place"}}},
      {"a code line where a question should be",
       with_line(47, "Q99 la #99"),
       {{47, "question 10, \x85 la place de l'\x82nonc\x82 : une ligne qui a la forme d'une ligne cach\x82" "e"}}},
      {"no marker",
       with_line(21, "Q05 #5"),
       {{21,
         "question 5, ligne cach\x82" "e : aucun marqueur \xAE l \xAF ou \xAE g \xAF ; mirelon ne compte jamais "
         "cette question ; corriger : y \x82" "crire \xAE l \xAF ou \xAE g \xAF suivi de la lettre de cat\x82gorie "
         "(a \x85 i pour un homme, A \x85 I pour une femme)"},
        {396,
         "79 marqueurs dans les lignes cach\x82" "es au lieu de 80 : mirelon en cherche le dernier dans les "
         "lignes de score de resultat.txt"}}},
      {"a marker before a letter outside a to i",
       with_line(21, "Q05 lj #5"),
       {{21,
         "question 5, ligne cach\x82" "e : apr\x8As le marqueur \xAE lj \xAF, \xAE j \xAF n'est pas une lettre de "
         "cat\x82gorie (a \x85 i, A \x85 I) ; mirelon ne compte la question pour aucun \x82v\x8Anement"}}},
      {"a marker before a blank",
       with_line(21, "Q05 l #5"),
       {{21,
         "question 5, ligne cach\x82" "e : le marqueur \xAE l  \xAF est suivi d'un blanc ; mirelon compte la "
         "question pour les \x82v\x8Anements 1 \x85 8 et 10 \x85 12 (tous sauf le 9), dont les lignes de lettres "
         "finissent par des blancs ; corriger : \x82" "crire la lettre de cat\x82gorie juste apr\x8As \xAE l \xAF"}}},
      {"a marker last on its line",
       with_line(21, "Q05 #5 l"),
       {{21,
         "question 5, ligne cach\x82" "e : le marqueur \xAE l \xAF finit la ligne ; mirelon prend la fin de ligne "
         "pour sa lettre, qui ne compte pour aucun \x82v\x8Anement"}}},
      {"a category letter last on its line",
       with_line(21, "Q05 #5 le"),
       {{21,
         "question 5, ligne cach\x82" "e : la lettre du marqueur \xAE le \xAF finit la ligne ; pour les "
         "\x82v\x8Anements 7 \x85 9, mirelon prend le premier caract\x8Are de la ligne cach\x82" "e suivante pour "
         "la r\x82ponse et saute le marqueur de celle-ci ; corriger : ajouter apr\x8As la lettre un blanc et le "
         "num\x82ro de la question"}}},
      {"two markers",
       with_line(21, "Q05 le gb"),
       {{21, "question 5, ligne cach\x82" "e : 2 marqueurs (\xAE le \xAF, \xAE gb \xAF) ; mirelon les lit tous"},
        {396,
         "81 marqueurs dans les lignes cach\x82" "es au lieu de 80 : mirelon n'en lit que 80 et, pour les "
         "\x82v\x8Anements 2, 5 et 6, ne lit jamais la question 80 ni les suivantes"}}},
      // A fault on many questions is one finding: how many, and which.
      {"a comment word on every code line", with_each_code_line(" (col\x8Are)"),
       {{1,
         "questions 1 \x85 80 (80 fois), ligne cach\x82" "e : plusieurs marqueurs ; mirelon les lit tous, sauf ceux "
         "qui suivent une lettre qu'il compte, et compte ces questions plusieurs fois ou pour d'autres "
         "\x82v\x8Anements ; corriger : ne laisser sur la ligne cach\x82" "e qu'un \xAE l \xAF ou \xAE g \xAF"},
        {0, "160 marqueurs dans les lignes cach\x82" "es au lieu de 80"}}},
      {"long answers on some questions",
       with_lines({{8, std::string(80, '.')}, {13, std::string(80, '.')}, {49, std::string(80, '.')},
                   {129, std::string(80, '.')}, {300, std::string(80, '.')}, {400, std::string(80, '.')}}),
       {{8,
         "questions 2, 3, 10, 26, 60, ... (6 fois), lignes affich\x82" "es de plus de 79 colonnes ; elles passent "
         "\x85 la ligne"}}},
      {"a display line of 80 columns",
       with_line(8, std::string("   2. Marc attend").append(63, '.')),
       {{8,
         "question 2, r\x82ponse 1 : ligne affich\x82"
         "e de 80 colonnes, plus de 79"}}},
      {"a display line of 79 columns, a tab counted to column 8",
       with_line(8, std::string(1, '\t').append(71, '.')),
       {{8,
         "question 2, r\x82ponse 1 : octet de contr\x93le 0x09"}}},
      {"a display line of 80 columns with a tab",
       with_line(8, std::string(1, '\t').append(72, '.')),
       {{8,
         "ligne affich\x82"
         "e de 80 colonnes"},
        {8, "octet de contr\x93le 0x09"}}},
      {"an escape byte",
       with_line(9, "   3. Marc \x1B[1mdemande."),
       {{9,
         "question 2, r\x82ponse 2 : octet de contr\x93le 0x1B ; le questionnaire l'envoie tel quel"}}},
  };
  for (const Case& c : cases) {
    std::vector<Finding> found = check(c.bank);
    ASSERT_EQ(found.size(), c.want.size()) << c.what << "\n" << listed(found);
    for (std::size_t i = 0; i < found.size(); ++i) {
      if (c.want[i].first != 0) {
        EXPECT_EQ(found[i].line, c.want[i].first) << c.what << " #" << i;
      }
      EXPECT_NE(found[i].text.find(c.want[i].second), std::string::npos) << c.what << " #" << i << "\n"
                                                                         << listed(found);
    }
  }
}

// A display line of several MB, with a UTF-8 sequence across the channel's 64 KiB reads, a lone
// LF, an escape byte after it and its CR last in a read, and a code line with a marker past
// what is kept of it whole: the findings name the lines an editor shows, and neither line is
// held whole.
TEST(BankCheck, LongLinesAreSummedUpNotHeld) {
  auto lines = clean_lines();
  const std::string code = "Q05 la #5 " + std::string(100000, 'w') + " gb";  // a marker past what is kept whole
  lines[20] = code;
  std::size_t at = 0;  // where line 8 starts
  for (int n = 0; n < 7; ++n) at += lines[static_cast<std::size_t>(n)].size() + 2;
  const std::size_t read = 64 * 1024;
  std::string text = "   2. Marc";
  text.append(read - 1 - at - text.size(), 'x').append("\xC3\xA9");  // its first byte ends a read
  text.append(3'000'000, 'y').append("\n").append(1000, 'z').append("\x1B.");
  text.append((read - (at + text.size() + 2) % read) % read, 'z');
  text += '.';  // its CR ends a read
  ASSERT_EQ((at + text.size() + 1) % read, 0u);
  lines[7] = text;
  TempDir dir;
  write_file("test-psy.txt", joined(lines));

  std::vector<Finding> found = check_bank("test-psy.txt");
  const std::pair<int, std::string> want[] = {
      {8, "1 ligne finit par LF seul (la fin de ligne d'Unix), la premi\x8Are ici"},
      {8, "1 caract\x8Are en UTF-8, le premier ici (\xAE \x82 \xAF s'affiche \xAE \xC3\xA9 \xAF)"},
      {8, "question 2, r\x82ponse 1 : ligne affich\x82" "e de " + std::to_string(text.size()) + " colonnes"},
      {9, "question 2, r\x82ponse 1 : octet de contr\x93le 0x1B"},
      {22, "question 5, ligne cach\x82" "e : 2 marqueurs (\xAE la \xAF, \xAE gb \xAF)"},
      {397, "81 marqueurs dans les lignes cach\x82" "es au lieu de 80"},
  };
  ASSERT_EQ(found.size(), std::size(want)) << listed(found);
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].line, want[i].first) << i;
    EXPECT_NE(found[i].text.find(want[i].second), std::string::npos) << listed(found);
  }

  BankText bank = read_bank_text("test-psy.txt");
  ASSERT_EQ(bank.line_count, 400u);
  EXPECT_EQ(bank.lines[7].size, text.size());
  EXPECT_EQ(bank.lines[7].text, "");  // a display line keeps no text
  EXPECT_EQ(bank.lines[20].size, code.size());
  EXPECT_EQ(bank.lines[20].text, code.substr(0, kCodeTextKept) + "gb");
  EXPECT_EQ(bank.lines[21].editor_line, 23);  // the lone LF moved the lines after it down
  EXPECT_FALSE(bank.eof_byte);
}

// The bank's name as the fix commands give it: a word the system's command line passes
// unchanged to the command as a file, never taken for an option.
TEST(BankCheck, NameInTheFixCommands) {
  const std::pair<std::string, std::string> cases[] = {
      {"test-psy.txt", "test-psy.txt"},
      {"dir/b.txt", "dir/b.txt"},
      {"-n.txt", "./-n.txt"},
#ifdef _WIN32
      {"ma banque.txt", "\"ma banque.txt\""},
      {"l'\xC3\xA9t\xC3\xA9.txt", "\"l'\xC3\xA9t\xC3\xA9.txt\""},
      {"\xC3\xA9t\xC3\xA9.txt", "\xC3\xA9t\xC3\xA9.txt"},
      {"a&b.txt", "\"a&b.txt\""},
      {"-ma banque.txt", "\"./-ma banque.txt\""},
#else
      {"ma banque.txt", "'ma banque.txt'"},
      {"l'\xC3\xA9t\xC3\xA9.txt", "'l'\\''\xC3\xA9t\xC3\xA9.txt'"},
      {"-ma banque.txt", "'./-ma banque.txt'"},
#endif
  };
  for (const auto& [name, word] : cases)
    EXPECT_EQ(convert_command(name), "revidudarez --convertir " + word) << name;
}

TEST(BankCheck, SampleBankHasNoFinding) {
  TempDir dir;
  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  std::vector<Finding> found = check_bank("test-psy.txt");
  EXPECT_EQ(listed(found), "");
  EXPECT_EQ(check_report("test-psy.txt", found), "test-psy.txt : aucun probl\x8Ame, 80 questions.");
}

// Short statements, plain ones without "?", bare or numbered code lines, answers numbered in
// several ways, lettered or not numbered, short answers, questions written on two lines (and
// two answers), questions that start with a number: banks as people write them are no shifted
// blocks, and a run gives no warning.
TEST(BankCheck, PlainStatementsAreNoShiftedBlocks) {
  std::vector<std::pair<std::string, std::string>> banks;
  for (const char* name : {"short-questions.txt", "long-statements.txt", "mixed.txt", "numbered-answers.txt",
                           "unnumbered-answers.txt", "lettered-answers.txt", "two-line-questions.txt"})
    banks.emplace_back(name, read_file(std::string(TEST_BANKS) + "/" + name));
  // The sample bank, whose statements hold markers, with a short statement or a run of letters.
  const std::pair<int, std::string> edits[] = {
      {2, "Que faire ?"}, {7, "Pourquoi ?"}, {12, std::string(40, 'a')}, {14, std::string(40, 'a')}};
  for (const auto& [line, text] : edits) {
    std::string bank = read_file(SAMPLE_BANK);
    std::size_t at = 0;
    for (int n = 1; n < line; ++n) at = bank.find("\r\n", at) + 2;
    bank.replace(at, bank.find("\r\n", at) - at, text);
    banks.emplace_back("sample, line " + std::to_string(line) + " \"" + text + "\"", bank);
  }
  for (const auto& [what, bank] : banks) {
    std::vector<Finding> found = check(bank);
    for (const Finding& f : found) EXPECT_EQ(f.text.find("d\x82" "cal\x82s"), std::string::npos) << what << ": " << f.text;
    EXPECT_EQ(bank_warning("test-psy.txt", found), "") << what;
  }
}

// A bank whose answers have no numbers, shifted from its first block on: its questions' "?"
// tell where the code lines stand, so the shift is seen from question 1 to the end.
TEST(BankCheck, UnnumberedAnswersShiftedFromTheStart) {
  const std::string bank = read_file(std::string(TEST_BANKS) + "/unnumbered-answers.txt");
  std::vector<Finding> found = check("Et alors ?\r\n" + bank);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found[0].line, 1);
  EXPECT_NE(found[0].text.find("d\x82" "cal\x82s d'une ligne pour les questions 1 \x85 80 (il y en a de trop au d\x82" "but"),
            std::string::npos)
      << listed(found);
}

// One odd line in a bank otherwise in place (a code line as answer 2 of question 16): one
// finding for that question, in the report, the run's start and its warning alike.
TEST(BankCheck, OneLineOutOfPlaceIsItsQuestions) {
  std::string bank = read_file(SAMPLE_BANK);
  std::size_t at = 0;
  for (int n = 1; n < 79; ++n) at = bank.find("\r\n", at) + 2;
  bank.replace(at, bank.find("\r\n", at) - at, "Q99 lA #99");
  TempDir dir;
  write_file("test-psy.txt", bank);
  for (const std::vector<Finding>& found : {check_bank("test-psy.txt"), check_bank_for_run("test-psy.txt")}) {
    ASSERT_EQ(found.size(), 1u) << listed(found);
    EXPECT_EQ(found[0].line, 79);
    EXPECT_TRUE(found[0].text.starts_with("question 16, \x85 la place de la r\x82ponse 2 : une ligne qui a la forme "
                                          "d'une ligne cach\x82" "e ; le questionnaire l'affiche comme la r\x82ponse 2"))
        << found[0].text;
    EXPECT_EQ(bank_warning("test-psy.txt", found),
              "Attention, test-psy.txt : question 16 : une ligne cach\x82" "e \x85 la place de la r\x82ponse 2 (ligne "
              "79) ; d\x82tails : \xAE revidudarez --check \xAF.");
  }
}

TEST(BankCheck, ReportAndWarning) {
  std::vector<Finding> found = check(joined(clean_lines(), "\n"));
  std::string report = check_report("banque.txt", found);
  EXPECT_TRUE(report.starts_with("banque.txt:1: 400 lignes finissent par LF seul")) << report;
  // What follows from the line ends (one line read, its markers) is left out.
  EXPECT_TRUE(report.ends_with("\nbanque.txt : 1 probl\x8Ame.")) << report;
  // Only what changes the questions asked is in the run's warning.
  EXPECT_EQ(bank_warning("test-psy.txt", found),
            "Attention, test-psy.txt : lignes finies par LF seul (d\x8As la ligne 1) ; "
            "d\x82tails : \xAE revidudarez --check \xAF.");
  EXPECT_EQ(bank_warning("test-psy.txt", check(with_line(21, "Q05 #5"))), "");
  // The same faults as bits, for a caller that decides on them.
  const AskedFaults asked = asked_faults(found);
  EXPECT_TRUE(asked.line_ends && !asked.too_few_lines && !asked.encoding && !asked.shifted_blocks);
  EXPECT_TRUE(asked_faults(check(without_line(15))).shifted_blocks);
  EXPECT_TRUE(asked_faults(check(with_line(7, "\xC3\xA9t\xC3\xA9"))).encoding);
  EXPECT_TRUE(asked_faults(check(with_line(7, "Marc pr\xE9vient."))).encoding);
  EXPECT_TRUE(asked_faults(check(with_line(7, "Marc pr\xE9vient."))).convertible());
  EXPECT_FALSE(asked_faults(check(without_line(15))).convertible());
  EXPECT_FALSE(asked_faults(check(with_line(21, "Q05 #5"))).any());
  // A run's start finds them alone, with the same lines and words, whether it takes its short
  // way (a bank without them) or reads the bank again for them.
  TempDir dir;
  const std::vector<std::pair<std::string, std::string>> banks = {
      {"LF ends", joined(clean_lines(), "\n")},         {"a line lost", without_line(15)},
      {"UTF-8", with_line(7, "\xC3\xA9t\xC3\xA9")},     {"a code line's fault", with_line(21, "Q05 #5")},
      {"Windows-1252", with_line(7, "Marc pr\xE9vient.")},
      {"a short statement", with_line(2, "Que faire ?")}, {"the sample", joined(clean_lines(), "\r\n")},
      {"a 0x1A inside", with_line(30, "fin\x1A reste")}};
  for (const auto& [what, bank] : banks) {
    write_file("test-psy.txt", bank);
    std::vector<Finding> asked_only;
    for (const Finding& f : check_bank("test-psy.txt"))
      if (f.fault != Fault::other) asked_only.push_back(f);
    std::vector<Finding> at_start;
    for (const Finding& f : check_bank_for_run("test-psy.txt"))
      if (f.fault != Fault::other) at_start.push_back(f);
    EXPECT_EQ(listed(at_start), listed(asked_only)) << what;
  }
}

// A run on a bank that reads as one line: the warning goes to the reporter, once, and the
// console output and result file are those of a run without it.
TEST(BankCheck, RunWarnsAndGoesOnAsBefore) {
  TempDir dir;
  write_file("test-psy.txt", joined(clean_lines(), "\n"));
  std::string input;
  for (int i = 0; i < 160; ++i) input += "1\n";
  auto quiet = testing_support::run_dialog(
      input, [&](shell::TextFile& in, shell::TextFile& out) { questionnaire::run_questionnaire(in, out, [] { return 0.5; }); });
  std::string quiet_result = read_file("resultat.txt");
  std::vector<std::string> warnings;
  auto warned = testing_support::run_dialog(input, [&](shell::TextFile& in, shell::TextFile& out) {
    questionnaire::run_questionnaire(
        in, out, [] { return 0.5; }, [&](const std::string& text) { warnings.push_back(text); });
  });
  ASSERT_EQ(warned.failure, 0);
  EXPECT_EQ(warned.console, quiet.console);
  EXPECT_EQ(read_file("resultat.txt"), quiet_result);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("lignes finies par LF seul"), std::string::npos) << warnings[0];
}

// The advisor's counts for event `e` over the result file in the current folder: the letters
// it echoes, and "groupe : G personnes : P".
std::string advisor_counts(int e) {
  auto run =
      testing_support::run_dialog("resultat\n" + std::to_string(e) + "\n1\n0\n",
                                  [](shell::TextFile& in, shell::TextFile& out) { advisor::run_advisor(in, out); });
  std::size_t from = run.console.find("pourmille\r\nC'est une question");
  from = run.console.find("\r\n", run.console.find("Homme/Femme", from)) + 2;
  std::size_t letters_end = run.console.find("Questions au hasard", from);
  std::size_t params = run.console.find("groupe : ", run.console.find("Param\x8Atres vous influant"));
  return run.console.substr(from, letters_end - from) + "|" +
         run.console.substr(params, run.console.find("\r\n", params) - params);
}

// What the replayed scan predicts for the same file, in the same form.
std::string predicted_counts(const std::string& result, int e) {
  std::string letters;
  int group = 0, persons = 0;
  for (const ScanHit& hit : scan_result(result, e)) {
    if (!hit.counted) continue;
    letters += hit.letter;
    (hit.answer_at < result.size() && result[hit.answer_at] == '3' ? group : persons)++;
  }
  return letters + "|groupe : " + std::to_string(group) + " personnes : " + std::to_string(persons);
}

TEST(MarkerScan, PredictsTheAdvisorOnARealResult) {
  const std::string banks[] = {joined(clean_lines()),      with_line(21, "Q05 #5"),   with_line(21, "Q05 l #5"),
                               with_line(21, "Q05 #5 la"), with_line(21, "Q05 #5 l"), with_line(21, "Q05 le gb"),
                               with_line(21, "Q05 lgA x"), without_line(15),          joined(clean_lines(), "\n"),
                               read_file(SAMPLE_BANK)};
  for (std::size_t b = 0; b < std::size(banks); ++b) {
    TempDir dir;
    write_file("test-psy.txt", banks[b]);
    std::string input;
    for (int i = 0; i < 160; ++i) input += std::to_string(1 + i % 3) + "\n";
    // A varying order, so that a letter last on its line takes another question's byte.
    double x = 0.0;
    auto run = testing_support::run_dialog(input, [&](shell::TextFile& in, shell::TextFile& out) {
      questionnaire::run_questionnaire(in, out, [&] { return x = x > 0.9 ? 0.05 : x + 0.137; });
    });
    ASSERT_EQ(run.failure, 0) << "bank " << b;
    std::string result = read_file("resultat.txt");
    for (int e = 1; e <= 12; ++e)
      EXPECT_EQ(predicted_counts(result, e), advisor_counts(e)) << "bank " << b << ", event " << e;
  }
}

}  // namespace
}  // namespace bank_check
