// The menu start, step by step, as the terminal a desktop menu opens shows it: each step
// says what it did or why it stopped, and the terminal stays until Enter.
#include "shell/runner/menu_start.h"

#include <optional>
#include <string>

#include "platform/menu_system.h"
#include "platform/sys.h"
#include "shell/runner/bank_copy.h"
#include "shell/runner/exit_status.h"
#include "shell/runner/user_text.h"
#include "shell/text/console.h"
#include "shell/text/io_failure.h"
#include "shell/text/statements.h"

namespace shell {

namespace {

// The working folder's name, inside the documents folder; both programs share it.
constexpr const char* kWorkFolder = "Revidudarez";

// What a menu start leaves for the run's end: one per process.
struct Started {
  bool done = false;
  std::string folder;     // the working folder
  std::string told_file;  // the file whose writing the end tells about, or empty
  std::string stamp;      // that file's stamp when the run started
};
Started started;

// A line for the user on standard output; `folder` is written as the file system holds it.
void say(const std::string& text, const std::string& folder = {}) {
  write_user_lines(text, folder);
  take_io_error();  // a terminal that is gone has nobody to tell
}

// Waits for Enter, with nothing typed ahead taken for it; at once when the input has ended.
void wait_for_enter() {
  drop_typed_ahead();
  write_user_lines_to(sys::Stream::error, "Appuyez sur Entr\x82" "e pour fermer cette fen\x88tre.");
  try {
    read_whole_line(console_input(), 0);
  } catch (...) {
    // An input that fails ends the wait as an ended one does.
  }
  take_io_error();
}

// Says on standard error why the start stops, waits for Enter, and gives the status.
int give_up(const std::string& text, const std::string& folder = {}) {
  write_user_lines_to(sys::Stream::error, text, folder);
  take_io_error();
  wait_for_enter();
  return kStatusFailed;
}

// Why the working folder `folder` cannot be used, after `what` failed with `code`: a refused
// folder is said so, for the user to look at who else has it.
std::string folder_failure(const std::string& what, const std::string& folder, int code) {
  if (code == kAccessDenied)
    return "Acc\x8As refus\x82 au dossier de travail " + folder +
           " : il appartient \x85 un autre utilisateur, un lien d'un autre utilisateur y m\x8Ane, ou vous n'avez pas le droit "
           "d'y \x82" "crire.";
  return what + folder + ".";
}

// Goes to the working folder, made and given the sample bank when needed; on failure, why.
std::optional<std::string> enter_work_folder(const MenuStart& menu, std::string& folder) {
  FolderAnswer documents = documents_folder();
  if (documents.path.empty()) return documents.failure;
  folder = path_in(documents.path, kWorkFolder);
  say("Dossier de travail : " + folder, folder);
  int code = 0;
  if (!make_folders(folder, code)) return folder_failure("Impossible de cr\x82" "er le dossier de travail ", folder, code);
  if (!enter_folder(folder, code))
    return folder_failure("Impossible d'entrer dans le dossier de travail ", folder, code);
  if (name_taken(menu.bank)) return std::nullopt;
  const std::string bank = installed_sample_bank();
  const std::string bank_shown = sys::shown_name(bank);  // the folder is shown by give_up()
  if (!readable(bank))
    return "La banque d'exemple " + bank_shown + " est absente : copiez une banque " + menu.bank + " dans " +
           folder + ".";
  if (!copy_bank(bank, menu.bank)) {
    // Another start (the other program, a second click on the menu) may have given the
    // folder its bank meanwhile: that bank is used, as one found there would be.
    if (name_taken(menu.bank)) return std::nullopt;
    return "Impossible de copier la banque d'exemple " + bank_shown + " dans " + folder + ".";
  }
  say(std::string("Banque d'exemple copi\x82" "e : ") + menu.bank);
  return std::nullopt;
}

}  // namespace

std::optional<int> start_menu(const MenuStart& menu) {
  start_console();
  set_terminal_title(menu.title);
  std::string folder;
  if (auto failure = enter_work_folder(menu, folder)) return give_up(*failure, folder);
  if (menu.accept_folder && !menu.accept_folder()) {
    wait_for_enter();
    return kStatusFailed;
  }
  started = {true, folder, menu.told_file ? menu.told_file : "", {}};
  if (!started.told_file.empty()) started.stamp = file_stamp(started.told_file);
  return std::nullopt;
}

int finish_menu_start(int status) {
  if (!started.done) return status;
  if (!started.told_file.empty()) {
    const std::string now = file_stamp(started.told_file);
    if (!now.empty() && now != started.stamp)
      say("R\x82sultat \x82" "crit dans " + path_in(started.folder, started.told_file), started.folder);
  }
  wait_for_enter();
  return status;
}

bool menu_started() { return started.done; }

namespace {

// The bytes of an answer kept: enough for "oui" or "non" and the blanks before.
constexpr std::size_t kAnswerKept = 16;

// Asks `question` and reads the first bytes of the answer line; nullopt when the input ended
// before any line (or failed: no answer is the default answer).
std::optional<std::string> read_answer(std::string_view question) {
  write_user_lines(question);
  take_io_error();
  std::optional<std::string> answer;
  try {
    answer = read_line_if_any(console_input(), kAnswerKept);
  } catch (...) {
  }
  take_io_error();
  if (!answer) return std::nullopt;
  const std::string::size_type first = answer->find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : answer->substr(first);
}

bool starts_with_letter(const std::string& answer, char letter) {
  return !answer.empty() && (answer[0] | 0x20) == letter;
}

}  // namespace

bool ask_yes(std::string_view question) {
  const std::optional<std::string> answer = read_answer(question);
  return answer && starts_with_letter(*answer, 'o');
}

bool ask_yes_by_default(std::string_view question) {
  const std::optional<std::string> answer = read_answer(question);
  return answer && (answer->empty() || starts_with_letter(*answer, 'o'));
}

}  // namespace shell
