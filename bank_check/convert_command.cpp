// The --convertir option: the source read whole, converted, written as test-psy.txt (the bank it
// replaces kept), what it changed and the new bank's check printed in the user's encoding.
#include "bank_check/convert_command.h"

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "bank_check/bank_check.h"
#include "bank_check/bank_convert.h"
#include "bank_check/finding_words.h"
#include "formats/result_format.h"
#include "shell/runner/console_run.h"
#include "shell/runner/exit_status.h"
#include "shell/runner/run_dialog.h"
#include "shell/runner/user_text.h"
#include "shell/text/console.h"
#include "shell/text/io_failure.h"
#include "shell/text/left_copies.h"
#include "shell/text/replace_keeping.h"
#include "shell/text/statements.h"

namespace bank_check {
namespace {

constexpr std::string_view kCharsetOption = "--depuis";

// The kept banks' names: test-psy-original.txt, then test-psy-original-2.txt, ...
std::string kept_bank_name(int n) {
  return n == 1 ? std::string("test-psy-original.txt") : "test-psy-original-" + std::to_string(n) + ".txt";
}

std::string read_whole(const std::string& name) {
  shell::TextFile file(shell::WholeName{name});
  std::string bytes;
  shell::open_to_read(file);
  shell::read_bytes_in_pieces(file, [&bytes](std::string_view piece) {
    bytes.append(piece);
    return true;
  });
  shell::close(file);
  return bytes;
}

// "U+0153", as a character outside code page 850 is named.
std::string code_point(char32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

// What the conversion did, one line each: the charset read, each character changed, the blank
// lines removed, the bank written.
std::string conversion_report(const std::string& source, const Conversion& c, const shell::Replaced& replaced) {
  std::string report = source + " : lu en " + std::string(charset_words(c.charset)) +
                       (c.guessed ? " (reconnu \x85 ses octets ; --depuis=utf-8, cp1252 ou cp850 le choisit)"
                                  : " (choisi par --depuis)") +
                       (c.byte_order_mark ? ", sa marque d'ordre des octets retir\x82" "e.\n" : ".\n");
  for (const CharChange& change : c.changes) {
    // A byte that stands for no character in the source's charset has none to name, and no
    // code page to blame.
    const bool stray = change.code == U'\uFFFD';
    const std::string what = !stray ? code_point(change.code)
                             : c.charset == SourceCharset::utf8
                                 ? std::string("un octet qui n'est pas de l'UTF-8")
                                 : "un octet sans caract\x8Are en " + std::string(charset_words(c.charset));
    report += source + ":" + std::to_string(change.line) + ": " + what + " \x82" "crit \xAE " + change.plain +
              (stray ? " \xAF" : " \xAF, la page de code 850 ne l'ayant pas") +
              (change.count > 1 ? " (" + std::to_string(change.count) + " fois)" : std::string()) + "\n";
  }
  if (c.blank_lines_removed > 0)
    report += source + " : " + counted(static_cast<std::size_t>(c.blank_lines_removed), "ligne vide retir\x82" "e",
                                       "lignes vides retir\x82" "es") +
              " entre les questions ou \x85 la fin.\n";
  const std::string bank = formats::kBankName;
  if (replaced.same)
    return report + bank + " : d\x82j\x85 identique \x85 la banque convertie, inchang\x82.\n";
  report += bank + " : " + counted(static_cast<std::size_t>(c.lines), "ligne \x82" "crite", "lignes \x82" "crites") +
            " en page de code 850, fins de ligne CR LF";
  return report + (replaced.kept.empty() ? std::string(".\n")
                                         : " ; l'ancien " + bank + " est gard\x82 sous " + replaced.kept + ".\n");
}

}  // namespace

std::string convert_into_bank(const std::string& source, std::optional<SourceCharset> given) {
  // What a killed conversion left: the temporary names of a copy of the bank.
  const auto of_bank = [](std::string_view stem) { return stem == formats::kBankName; };
  shell::remove_left_copies(".", {{shell::kCopyTemp, of_bank}, {shell::kCopyPrivate, of_bank}});
  const std::string bytes = read_whole(source);
  // A bank saved in UTF-16 (which some Windows editors call "Unicode") reads as none of the
  // charsets taken: its NUL bytes would make a bank of noise and a report of false faults.
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
    throw std::runtime_error(source + " : texte en UTF-16 (que certains \x82" "diteurs appellent \xAE Unicode \xAF), "
                             "que la conversion ne lit pas ; rien n'est chang\x82 ; corriger : l'enregistrer en UTF-8, "
                             "puis relancer " + convert_command(source));
  const Conversion c = convert_bank(bytes, given);
  shell::Replaced replaced;
  if (!shell::replace_keeping(formats::kBankName, c.bank, source, kept_bank_name, replaced)) shell::io_check();
  return conversion_report(source, c, replaced);
}

std::optional<int> setting_source_charset(shell::Command& command) {
  const std::string_view given = command.value(kCharsetOption).value_or("");
  if (charset_named(given)) return std::nullopt;
  shell::start_console();
  shell::report_on_stderr_keeping("Valeur inconnue pour --depuis : \xAE " + std::string(given) +
                                      " \xAF ; les valeurs sont utf-8, cp1252 et cp850.",
                                  given);
  return shell::kStatusUsage;
}

std::optional<int> answer_convert(shell::Command& command) {
  shell::start_console();
  if (command.operands.empty()) {
    shell::report_on_stderr(
        "L'option \xAE --convertir \xAF demande le fichier \x85 convertir : revidudarez --convertir FICHIER.");
    return shell::kStatusUsage;
  }
  const std::string source(command.operands[0]);
  std::optional<SourceCharset> given;
  if (auto name = command.value(kCharsetOption)) given = charset_named(*name);
  bool findings = false;
  bool ok = shell::run_dialog(
      [&] {
        const std::string done = convert_into_bank(source, given);
        std::vector<Finding> found = check_bank(formats::kBankName);
        findings = beyond_width_notes(found);
        if (shell::write_user_lines(done + check_report(formats::kBankName, found), source))
          return;
        int code = shell::take_io_error();
        throw shell::IoFailure(code != 0 ? code : EPIPE);
      },
      shell::report_on_stderr);
  if (!ok) return shell::kStatusFailed;
  return findings ? shell::kStatusFindings : shell::kStatusDone;
}

}  // namespace bank_check
