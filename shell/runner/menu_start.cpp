// The menu start, step by step, as the terminal a desktop menu opens shows it: each step
// says what it did or why it stopped, and the terminal stays until Enter.
#include "shell/runner/menu_start.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/runner/exit_status.h"
#include "shell/runner/user_folders.h"
#include "shell/runner/user_text.h"
#include "shell/text/console.h"
#include "shell/text/io_failure.h"
#include "shell/text/statements.h"
#include "shell/text/sys.h"

namespace shell {

namespace {

// The working folder's name, inside the documents folder; both programs share it.
constexpr const char* kWorkFolder = "Revidudarez";

// A line for the user on standard output; `folder` is written as the file system holds it.
void say(const std::string& text, const std::string& folder = {}) {
  write_user_lines(text, folder);
  take_io_error();  // a terminal that is gone has nobody to tell
}

// Waits for Enter, with nothing typed ahead taken for it; at once when the input has ended.
void wait_for_enter() {
  drop_typed_ahead();
  write_user_lines_to(STDERR_FILENO, "Appuyez sur Entr\x82" "e pour fermer cette fen\x88tre.");
  try {
    read_whole_line(console_input(), 0);
  } catch (...) {
    // An input that fails ends the wait as an ended one does.
  }
  take_io_error();
}

// Says on standard error why the start stops, waits for Enter, and gives the status.
int give_up(const std::string& text, const std::string& folder = {}) {
  write_user_lines_to(STDERR_FILENO, text, folder);
  take_io_error();
  wait_for_enter();
  return kStatusFailed;
}

void set_terminal_title(const char* title) {
  if (!sys::is_terminal(STDOUT_FILENO)) return;
  std::string sequence = std::string("\x1b]0;") + title + "\x07";
  sys::write_all(STDOUT_FILENO, sequence.data(), sequence.size());
}

// Makes `path` and the folders above it that are missing; true when it is a folder then.
bool make_folders(const std::string& path) {
  for (std::string::size_type at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
    ::mkdir(path.substr(0, at).c_str(), 0777);
  ::mkdir(path.c_str(), 0777);
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool name_taken(const char* name) {
  struct stat st {};
  return ::lstat(name, &st) == 0 || errno != ENOENT;
}

// Copies `bank` into the current folder as the bank: written whole under a temporary name,
// synced, then linked to the bank's name, which a bank made meanwhile keeps.
bool copy_bank(const std::string& bank, const char* name) {
  int from = ::open(bank.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return false;
  const std::string temporary = std::string(".") + name + "." + std::to_string(getpid());
  int to = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  bool ok = to >= 0;
  char buf[65536];
  ssize_t n = 0;
  while (ok && (n = sys::read(from, buf, sizeof buf)) > 0) ok = sys::write_all(to, buf, static_cast<std::size_t>(n)) == 0;
  ok = ok && n == 0;
  ::close(from);
  if (to >= 0) {
    ok = ::fsync(to) == 0 && ok;
    ok = ::close(to) == 0 && ok;
    ok = ok && ::link(temporary.c_str(), name) == 0;
    ::unlink(temporary.c_str());
  }
  return ok;
}

// Goes to the working folder, made and given the sample bank when needed; on failure, why.
std::optional<std::string> enter_work_folder(const MenuStart& menu, std::string& folder) {
  FolderAnswer documents = documents_folder();
  if (documents.path.empty()) return documents.failure;
  folder = documents.path + "/" + kWorkFolder;
  say("Dossier de travail : " + folder, folder);
  if (!make_folders(folder)) return "Impossible de cr\x82" "er le dossier de travail " + folder + ".";
  if (::chdir(folder.c_str()) != 0) return "Impossible d'entrer dans le dossier de travail " + folder + ".";
  if (name_taken(menu.bank)) return std::nullopt;
  const std::string bank = installed_sample_bank();
  if (::access(bank.c_str(), R_OK) != 0)
    return "La banque d'exemple " + bank + " est absente : copiez une banque " + menu.bank + " dans " +
           folder + ".";
  if (!copy_bank(bank, menu.bank)) return "Impossible de copier la banque d'exemple " + bank + " dans " + folder + ".";
  say(std::string("Banque d'exemple copi\x82" "e : ") + menu.bank);
  return std::nullopt;
}

// What tells a file written during the run from the one that was there before it.
struct FileStamp {
  bool exists = false;
  struct stat st {};
  bool operator!=(const FileStamp& o) const {
    return exists != o.exists || st.st_ino != o.st.st_ino || st.st_size != o.st.st_size ||
           st.st_mtim.tv_sec != o.st.st_mtim.tv_sec || st.st_mtim.tv_nsec != o.st.st_mtim.tv_nsec;
  }
};

FileStamp stamp_of(const char* name) {
  FileStamp s;
  s.exists = name && ::stat(name, &s.st) == 0;
  return s;
}

}  // namespace

std::optional<int> answer_menu(int argc, char** argv, const MenuStart& menu, const std::function<int()>& run) {
  if (argc != 2 || std::string_view(argv[1]) != "--menu") return std::nullopt;
  start_console();
  set_terminal_title(menu.title);
  std::string folder;
  if (auto failure = enter_work_folder(menu, folder)) return give_up(*failure, folder);
  if (menu.accept_folder && !menu.accept_folder()) {
    wait_for_enter();
    return kStatusFailed;
  }
  const FileStamp before = stamp_of(menu.told_file);
  int status = run();
  const FileStamp after = stamp_of(menu.told_file);
  if (after.exists && after != before) say("R\x82sultat \x82" "crit dans " + folder + "/" + menu.told_file, folder);
  wait_for_enter();
  return status;
}

bool ask_yes(std::string_view question) {
  write_user_lines(question);
  take_io_error();
  std::string answer;
  try {
    answer = read_whole_line(console_input(), 16);
  } catch (...) {
    // No answer is the default answer.
  }
  take_io_error();
  std::string::size_type first = answer.find_first_not_of(" \t");
  return first != std::string::npos && (answer[first] == 'o' || answer[first] == 'O');
}

}  // namespace shell
