// The client's code: read in the terminal's charset, checked by the kept names' own rule,
// carried by the kept result's name.
#include "questionnaire/client_code.h"

#include "formats/kept_name.h"
#include "platform/cp850.h"
#include "platform/sys.h"
#include "questionnaire/kept_results.h"
#include "shell/runner/console_run.h"
#include "shell/runner/exit_status.h"
#include "shell/runner/failure_text.h"
#include "shell/runner/menu_start.h"
#include "shell/runner/user_text.h"
#include "shell/text/console.h"
#include "shell/text/io_failure.h"
#include "shell/text/statements.h"
#include "shell/text/terminal.h"

namespace questionnaire {

namespace {

constexpr std::string_view kOption = "--client";
// Bytes of a typed code kept: more than any valid code takes (32 characters of 2 bytes).
constexpr std::size_t kTypedLimit = 256;

// `text` without the blanks around it.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string typed_in_utf8(std::string_view typed) {
  return shell::user_charset() == shell::Charset::cp850 ? shell::cp850_to_utf8(typed) : std::string(typed);
}

namespace {
// The code given on the command line, in UTF-8: in the terminal's charset as typed there,
// unless the system gives its arguments in UTF-8 already.
std::string given_in_utf8(std::string_view given) {
  return shell::sys::arguments_in_utf8() ? std::string(given) : typed_in_utf8(given);
}
}  // namespace

std::optional<int> check_client_option(shell::Command& command) {
  const auto given = command.value(kOption);
  if (given && formats::valid_client_code(given_in_utf8(*given))) return std::nullopt;
  shell::report_on_stderr(std::string(formats::kClientCodeRule));
  return shell::kStatusUsage;
}

RunSetting setting_for(const shell::Command& command) {
  RunSetting setting;
  if (const auto given = command.value(kOption)) setting.client = given_in_utf8(*given);
  setting.ask_client = setting.client.empty() && shell::menu_started();
  return setting;
}

void ask_client_code(const std::string& kept) {
  if (kept.empty()) return;
  shell::drop_typed_ahead();  // what was typed during the questions is no code
  std::string code;
  for (;;) {
    shell::write_user_lines("Code du client pour ce r\x82sultat (Entr\x82" "e : aucun) :");
    shell::take_io_error();
    std::string typed;
    try {
      typed = shell::read_whole_line(shell::console_input(), kTypedLimit);
    } catch (const shell::IoFailure&) {
      // An input that fails has ended: no code.
    }
    shell::take_io_error();
    code = typed_in_utf8(trimmed(typed));
    if (code.empty() || formats::valid_client_code(code)) break;
    shell::write_user_lines(formats::kClientCodeRule);
    shell::take_io_error();
  }
  if (code.empty()) return;
  try {
    give_client(kept, code);
  } catch (const shell::IoFailure& failure) {
    shell::tell_failure(failure, shell::report_on_stderr);
  }
}

}  // namespace questionnaire
