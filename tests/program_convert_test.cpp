// "revidudarez --convertir" run as a bank's author would, on banks saved by other editors: the
// bank it writes and keeps, what it says, its status, and the questions a run then shows.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/cp850.h"
#include "tests/support/crlf_lines.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tested_programs.h"

namespace {

using namespace testing_support;

// The sample bank's lines (code page 850), with three lines as an author writes them in
// UTF-8: characters code page 850 lacks in the statement of question 1 and its answer 3, a
// non-breaking space in its answer 2, and its answer 1 made 81 columns wide.
std::vector<std::string> authored_lines() {
  std::vector<std::string> lines = crlf_lines(read_file(SAMPLE_BANK));
  lines.resize(400);
  for (std::string& line : lines) line = shell::cp850_to_utf8(line);
  lines[1] = "Un c\xC5\x93ur d\xE2\x80\x99or trouve un portefeuille dans la rue\xE2\x80\xA6 Que fait-il ?";
  lines[2] += std::string(81 - lines[2].size(), '.');
  lines[3].back() = '!';
  lines[3].insert(lines[3].size() - 1, "\xC2\xA0");
  lines[4] += " \xE2\x80\x93 \xE2\x80\x9Cvite\xE2\x80\x9D";
  return lines;
}

// The bank --convertir makes of authored_lines(): the sample with those lines in plain forms.
std::string converted_bank() {
  std::vector<std::string> lines = crlf_lines(read_file(SAMPLE_BANK));
  lines[1] = "Un coeur d'or trouve un portefeuille dans la rue... Que fait-il ?";
  lines[2] += std::string(81 - lines[2].size(), '.');
  lines[3].back() = '!';
  lines[3].insert(lines[3].size() - 1, " ");
  lines[4] += " - \"vite\"";
  std::string bank;
  for (std::size_t i = 0; i < 400; ++i) bank += lines[i] + "\r\n";
  return bank;
}

// UTF-8 text in Windows-1252 (the characters these banks use).
std::string windows_1252(std::string_view utf8) {
  const std::map<char32_t, char> upper = {{0x2019, '\x92'}, {0x0153, '\x9C'}, {0x2026, '\x85'},
                                          {0x2013, '\x96'}, {0x201C, '\x93'}, {0x201D, '\x94'}};
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    auto b = static_cast<unsigned char>(utf8[i]);
    int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : 3;
    char32_t code = n == 1 ? b : b & (0x7F >> n);
    for (int k = 1; k < n; ++k) code = (code << 6) | (utf8[i + k] & 0x3F);
    out.push_back(code < 0x100 ? static_cast<char>(code) : upper.at(code));
    i += static_cast<std::size_t>(n);
  }
  return out;
}

// The lines joined with `end` after each; with `spaced`, a blank line after each question.
std::string joined(const std::vector<std::string>& lines, std::string_view end, bool spaced = false) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += lines[i] + std::string(end);
    if (spaced && i % 5 == 4) text += std::string(end);
  }
  return text;
}

// The text with the apostrophe of question 1's statement (in UTF-8 or Windows-1252) as the
// one byte `stray` (the Windows-1252 byte an editor pastes), and the bank converted from it.
std::string stray_apostrophe(std::string text, std::string_view stray = "\x92") {
  const std::string_view utf8 = "d\xE2\x80\x99or";
  const bool in_utf8 = text.find(utf8) != std::string::npos;
  return text.replace(text.find(in_utf8 ? utf8 : "d\x92or"), in_utf8 ? 6 : 4, "d" + std::string(stray) + "or");
}
std::string stray_apostrophe_bank(std::string bank) { return bank.replace(bank.find("d'or"), 4, "d?or"); }

// The UTF-8 text with é, è, à, ç, ê and ô written as their letter and a combining accent, as
// some editors and copied texts have them.
std::string decomposed(std::string text) {
  const std::pair<std::string_view, std::string_view> letters[] = {
      {"\xC3\xA9", "e\xCC\x81"}, {"\xC3\xA8", "e\xCC\x80"}, {"\xC3\xA0", "a\xCC\x80"},
      {"\xC3\xA7", "c\xCC\xA7"}, {"\xC3\xAA", "e\xCC\x82"}, {"\xC3\xB4", "o\xCC\x82"}};
  for (const auto& [whole, parts] : letters)
    for (std::size_t at = text.find(whole); at != std::string::npos; at = text.find(whole, at + parts.size()))
      text.replace(at, whole.size(), parts);
  return text;
}

TEST(ConvertProgram, EachCharsetAndLineEnd) {
  const std::vector<std::string> utf8 = authored_lines();
  std::vector<std::string> cp850_lines = crlf_lines(read_file(SAMPLE_BANK));
  cp850_lines.resize(400);
  const std::string sample = read_file(SAMPLE_BANK);
  struct Case {
    const char* what;
    std::string source;
    std::vector<std::string> options;
    std::map<std::string, std::string> before;  // files in the folder first, the source aside
    std::string bank;                           // test-psy.txt afterwards
    std::map<std::string, std::string> kept;    // the other files afterwards
    std::vector<std::string> said;              // lines of the report, among others
  };
  const std::string bank = converted_bank();
  const Case cases[] = {
      {"UTF-8, LF ends, a blank line after each question",
       joined(utf8, "\n", true),
       {},
       {},
       bank,
       {},
       {"src.txt : lu en UTF-8 (reconnu \xC3\xA0 ses octets ; --depuis=utf-8, cp1252 ou cp850 le choisit).",
        "src.txt:2: U+0153 \xC3\xA9" "crit \xC2\xAB oe \xC2\xBB, la page de code 850 ne l'ayant pas",
        "src.txt:2: U+2019 \xC3\xA9" "crit \xC2\xAB ' \xC2\xBB, la page de code 850 ne l'ayant pas",
        "src.txt:2: U+2026 \xC3\xA9" "crit \xC2\xAB ... \xC2\xBB, la page de code 850 ne l'ayant pas",
        "src.txt:4: U+00A0 \xC3\xA9" "crit \xC2\xAB   \xC2\xBB, la page de code 850 ne l'ayant pas",
        "src.txt:5: U+2013 \xC3\xA9" "crit \xC2\xAB - \xC2\xBB, la page de code 850 ne l'ayant pas",
        "src.txt:5: U+201C \xC3\xA9" "crit \xC2\xAB \" \xC2\xBB, la page de code 850 ne l'ayant pas",
        "src.txt:5: U+201D \xC3\xA9" "crit \xC2\xAB \" \xC2\xBB, la page de code 850 ne l'ayant pas",
        "src.txt : 80 lignes vides retir\xC3\xA9" "es entre les questions ou \xC3\xA0 la fin.",
        "test-psy.txt : 400 lignes \xC3\xA9" "crites en page de code 850, fins de ligne CR LF.",
        "test-psy.txt : 1 probl\xC3\xA8me."}},
      {"UTF-8 with its accented letters decomposed (e, then the combining accent): one letter each",
       decomposed(joined(utf8, "\n")),
       {},
       {},
       bank,
       {},
       {"src.txt : lu en UTF-8 (reconnu \xC3\xA0 ses octets ; --depuis=utf-8, cp1252 ou cp850 le choisit).",
        "test-psy.txt : 1 probl\xC3\xA8me."}},
      {"UTF-8 with a byte-order mark, CR LF ends, a blank line at the end",
       "\xEF\xBB\xBF" + joined(utf8, "\r\n") + "\r\n",
       {},
       {},
       bank,
       {},
       {"src.txt : lu en UTF-8 (reconnu \xC3\xA0 ses octets ; --depuis=utf-8, cp1252 ou cp850 le choisit), sa "
        "marque d'ordre des octets retir\xC3\xA9" "e.",
        "src.txt : 1 ligne vide retir\xC3\xA9" "e entre les questions ou \xC3\xA0 la fin."}},
      {"Windows-1252, CR LF ends, blank lines between questions",
       windows_1252(joined(utf8, "\r\n", true)),
       {},
       {},
       bank,
       {},
       {"src.txt : lu en Windows-1252 (reconnu \xC3\xA0 ses octets ; --depuis=utf-8, cp1252 ou cp850 le choisit).",
        "src.txt:2: U+0153 \xC3\xA9" "crit \xC2\xAB oe \xC2\xBB, la page de code 850 ne l'ayant pas"}},
      {"UTF-8 with one Windows-1252 apostrophe pasted in: still UTF-8, the stray byte listed",
       stray_apostrophe(joined(utf8, "\n")),
       {},
       {},
       stray_apostrophe_bank(bank),
       {},
       {"src.txt : lu en UTF-8 (reconnu \xC3\xA0 ses octets ; --depuis=utf-8, cp1252 ou cp850 le choisit).",
        "src.txt:2: un octet qui n'est pas de l'UTF-8 \xC3\xA9" "crit \xC2\xAB ? \xC2\xBB",
        "test-psy.txt : 1 probl\xC3\xA8me."}},
      {"Windows-1252 named, with a byte it has no character for",
       stray_apostrophe(windows_1252(joined(utf8, "\r\n")), "\x81"),
       {"--depuis=cp1252"},
       {},
       stray_apostrophe_bank(bank),
       {},
       {"src.txt:2: un octet sans caract\xC3\xA8re en Windows-1252 \xC3\xA9" "crit \xC2\xAB ? \xC2\xBB"}},
      {"Windows-1252 named as the next argument",
       windows_1252(joined(utf8, "\n")),
       {"--depuis", "cp1252"},
       {},
       bank,
       {},
       {"src.txt : lu en Windows-1252 (choisi par --depuis)."}},
      {"code page 850, CR ends: only the line ends change",
       joined(cp850_lines, "\r"),
       {},
       {},
       sample,
       {},
       {"src.txt : lu en page de code 850 (reconnu \xC3\xA0 ses octets ; --depuis=utf-8, cp1252 ou cp850 le "
        "choisit).",
        "test-psy.txt : aucun probl\xC3\xA8me, 80 questions."}},
      {"code page 850 named with --depuis=, LF ends",
       joined(cp850_lines, "\n"),
       {"--depuis=cp850"},
       {},
       sample,
       {},
       {"src.txt : lu en page de code 850 (choisi par --depuis)."}},
      {"an existing bank kept, the first kept name taken",
       joined(utf8, "\n"),
       {},
       {{"test-psy.txt", "ancienne\r\n"}, {"test-psy-original.txt", "plus ancienne\r\n"}},
       bank,
       {{"test-psy-original.txt", "plus ancienne\r\n"}, {"test-psy-original-2.txt", "ancienne\r\n"}},
       {"test-psy.txt : 400 lignes \xC3\xA9" "crites en page de code 850, fins de ligne CR LF ; l'ancien "
        "test-psy.txt est gard\xC3\xA9 sous test-psy-original-2.txt."}},
      {"the bank already converted: nothing written",
       joined(utf8, "\n"),
       {},
       {{"test-psy.txt", bank}},
       bank,
       {},
       {"test-psy.txt : d\xC3\xA9j\xC3\xA0 identique \xC3\xA0 la banque convertie, inchang\xC3\xA9."}},
  };
  testing_support::ScopedEnv all("LC_ALL", "C.UTF-8");
  for (const Case& c : cases) {
    TempDir dir;
    write_file("src.txt", c.source);
    for (const auto& [name, bytes] : c.before) write_file(name, bytes);
    std::vector<std::string> args = {"--convertir", "src.txt"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    auto run = run_program(REVIDUDAREZ, dir.path(), "", "", args);
    EXPECT_EQ(run.status, 0) << c.what << "\n" << run.out << run.err;
    EXPECT_EQ(run.err, "") << c.what;
    EXPECT_EQ(read_file("test-psy.txt"), c.bank) << c.what;
    EXPECT_EQ(read_file("src.txt"), c.source) << c.what;
    std::vector<std::string> names = {"src.txt", "test-psy.txt"};
    for (const auto& [name, bytes] : c.kept) {
      EXPECT_EQ(read_file(name), bytes) << c.what << ": " << name;
      names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names_in(dir.path()), names) << c.what;
    for (const std::string& line : c.said)
      EXPECT_NE(run.out.find(as_the_programs_show(line) + "\n"), std::string::npos)
          << c.what << ": " << line << "\n" << run.out;
  }
}

// A source that is test-psy.txt itself is kept as the original; a source that makes no 80
// blocks of 5 lines is converted all the same, and the check's report says what is wrong.
TEST(ConvertProgram, TheBankItselfAndABankOfTheWrongSize) {
  testing_support::ScopedEnv all("LC_ALL", "C.UTF-8");
  {
    TempDir dir;
    const std::string source = joined(authored_lines(), "\n", true);
    write_file("test-psy.txt", source);
    auto run = run_program(REVIDUDAREZ, dir.path(), "", "", {"--convertir", "test-psy.txt"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(read_file("test-psy.txt"), converted_bank());
    EXPECT_EQ(read_file("test-psy-original.txt"), source);
  }
  {
    TempDir dir;
    write_file("src.txt", "Q01 la #1\nUne seule question ?\n");
    auto run = run_program(REVIDUDAREZ, dir.path(), "", "", {"--convertir", "src.txt"});
    EXPECT_EQ(run.status, 4) << run.out << run.err;
    EXPECT_EQ(read_file("test-psy.txt"), "Q01 la #1\r\nUne seule question ?\r\n");
    EXPECT_NE(run.out.find("test-psy.txt:2: le questionnaire ne lit que 2 lignes au lieu de 400"), std::string::npos)
        << run.out;
  }
}

// Makes the current folder one that nobody can write to, root included (an immutable folder:
// root passes over permission bits); false where the file system cannot.
// The immutable flag is cleared before the mode is put back: an immutable folder's mode cannot
// change, and a folder left immutable could not be removed after the test.
bool make_folder_read_only(const std::string& dir, bool on) {
  const auto set_immutable = [&] {
    if (::geteuid() != 0) return true;
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
  };
  if (!on && !set_immutable()) return false;
  if (::chmod(dir.c_str(), on ? 0555 : 0755) != 0) return false;
  return !on || set_immutable();
}

TEST(ConvertProgram, FailuresChangeNothing) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    bool read_only;
    int status;
    std::string err_start;
  };
  const Case cases[] = {
      {"no source named", {"--convertir"}, false, 2, "L'option \xAE --convertir \xAF demande le fichier"},
      {"a missing source", {"--convertir", "../absent.txt"}, false, 1,
       "Fichier introuvable.\n../absent.txt : lecture impossible"},
      {"a charset it does not read", {"--convertir", "../src.txt", "--depuis=latin1"}, false, 2,
       "Valeur inconnue pour --depuis : \xAE latin1 \xAF ; les valeurs sont utf-8, cp1252 et cp850.\n"},
      {"a folder that cannot be written", {"--convertir", "../src.txt"}, true, 1, ""},
      {"a source in UTF-16", {"--convertir", "../utf16.txt"}, false, 1,
       "../utf16.txt : texte en UTF-16 (que certains \x82" "diteurs appellent \xAE Unicode \xAF), que la conversion ne "
       "lit pas ; rien n'est chang\x82 ; corriger : l'enregistrer en UTF-8, puis relancer revidudarez --convertir "
       "../utf16.txt.\n"},
  };
  for (const Case& c : cases) {
    // The program runs in the folder "bank" below the test's, which holds the run's own files.
    TempDir dir;
    write_file("src.txt", joined(authored_lines(), "\n"));
    static const char kUtf16[] = "\xFF\xFEQ\0" "0\0" "1\0 \0l\0a\0\r\0\n\0";  // "Q01 la" and a line end
    write_file("utf16.txt", std::string(kUtf16, sizeof kUtf16 - 1));
    std::filesystem::create_directory("bank");
    write_file("bank/test-psy.txt", "ancienne\r\n");
    const auto before = names_in("bank");
    if (c.read_only && !make_folder_read_only("bank", true)) {
      ADD_FAILURE() << c.what << ": the folder cannot be made read-only here";
      continue;
    }
    std::string command = "cd bank && exec '" + std::string(REVIDUDAREZ) + "'";
    for (const std::string& arg : c.args) command += " '" + arg + "'";
    auto run = run_program("/bin/sh", dir.path(), "", "", {"-c", command});
    if (c.read_only) {
      EXPECT_TRUE(make_folder_read_only("bank", false)) << "the folder stays read-only";
    }
    EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.out << run.err;
    EXPECT_EQ(run.out, "") << c.what;
    EXPECT_TRUE(run.err.starts_with(c.err_start)) << c.what << "\n" << run.err;
    if (c.read_only) {
      EXPECT_NE(run.err.find("test-psy.txt : \x82" "criture impossible"), std::string::npos) << run.err;
    }
    EXPECT_EQ(names_in("bank"), before) << c.what;
    EXPECT_EQ(read_file("bank/test-psy.txt"), "ancienne\r\n") << c.what;
  }
}

// The questions a run shows from the converted bank: the accents as code page 850 bytes on
// a console that is no terminal, the plain forms where the source had what it lacks.
TEST(ConvertProgram, TheRunShowsTheConvertedQuestions) {
  TempDir dir;
  write_file("src.txt", joined(authored_lines(), "\n", true));
  ASSERT_EQ(run_program(REVIDUDAREZ, dir.path(), "", "", {"--convertir", "src.txt"}).status, 0);
  std::string answers;
  for (int i = 0; i < 160; ++i) answers += "1\n";
  auto run = run_program(REVIDUDAREZ, dir.path(), answers, "", {"--console"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  auto console = crlf_lines(run.out);
  for (const char* line : {"Un coeur d'or trouve un portefeuille dans la rue... Que fait-il ?",
                           "   2. Il le d\x82pose au commissariat !",
                           "   3. Il cherche le propri\x82taire gr\x83" "ce aux papiers. - \"vite\""})
    EXPECT_NE(std::find(console.begin(), console.end(), line), console.end()) << line;
}

}  // namespace
