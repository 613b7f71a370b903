// The documents folder as the desktop's user folders name it (xdg-user-dir DOCUMENTS), else
// ~/Documents; the sample bank found from the program's own place, as installed; POSIX files,
// the working folder walked, made and entered by the safe open's link and owner rules.
#include "platform/menu_system.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/posix/sys_posix.h"
#include "platform/safe_open.h"

namespace shell {

namespace {

std::string without_final_slashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// What `xdg-user-dir DOCUMENTS` prints, its line end removed; empty when it cannot run.
std::string ask_user_dirs() {
  int pipe_fds[2];
  if (sys::make_pipe(pipe_fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char command[] = "xdg-user-dir", which[] = "DOCUMENTS";
  char* args[] = {command, which, nullptr};
  pid_t child = 0;
  int spawned = sys::start_program(child, command, actions, args);
  posix_spawn_file_actions_destroy(&actions);
  sys::close(pipe_fds[1]);
  std::string out;
  if (spawned == 0) {
    char buf[4096];
    for (ssize_t n; (n = sys::read(pipe_fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    int status = 0;
    if (sys::wait_for_child(child, status) != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
  }
  sys::close(pipe_fds[0]);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

}  // namespace

FolderAnswer documents_folder() {
  const char* home_variable = std::getenv("HOME");
  if (!home_variable || !*home_variable)
    return {{}, "Le dossier personnel est inconnu (HOME n'est pas d\x82" "fini)."};
  // A relative HOME would make the working folder depend on where the terminal starts.
  if (home_variable[0] != '/')
    return {{}, std::string("Le dossier personnel HOME n'est pas un chemin absolu : ") + home_variable + "."};
  std::string home = without_final_slashes(home_variable);
  // xdg-user-dir answers the home folder itself when no documents folder is set.
  std::string documents = ask_user_dirs();
  if (documents.empty() || documents.front() != '/' || documents.find('\n') != std::string::npos)
    return {home + "/Documents", {}};
  documents = without_final_slashes(documents);
  if (documents == home) return {home + "/Documents", {}};
  return {documents, {}};
}

std::string installed_sample_bank() {
  // The program is installed in the binaries' folder; the bank lies at the same place
  // relative to it under every prefix.
  std::string self;
  if (sys::link_target_of("/proc/self/exe", self) != 0 || self.empty()) return SAMPLE_BANK_FROM_BINDIR;
  std::string folder = self.substr(0, self.rfind('/'));
  std::string rest = SAMPLE_BANK_FROM_BINDIR;
  // "bin/../share" is said "share": the path is shown to the user.
  while (rest.starts_with("../") && folder.rfind('/') != std::string::npos && folder.rfind('/') > 0) {
    folder.resize(folder.rfind('/'));
    rest.erase(0, 3);
  }
  return folder + "/" + rest;
}

std::string path_in(const std::string& folder, const std::string& name) { return folder + "/" + name; }

bool make_folders(const std::string& path, int& code) {
  // Each missing folder is made where the walk of the part above it leads, and the whole path
  // is then walked once more, so that the folder entered later passes the rules itself.
  for (std::string::size_type at = path.find('/', 1);; at = path.find('/', at + 1)) {
    const std::string part = path.substr(0, at);
    if (at == std::string::npos || !sys::identity_at(part).known()) {
      sys::FileId id;
      sys::OpenFailure failure;
      sys::ScopedHandle folder;
      folder.fd = sys::open_folder(part, id, failure);
      if (folder.fd == sys::kNoHandle) return code = failure.code, false;
    }
    if (at == std::string::npos) return true;
  }
}

bool enter_folder(const std::string& path, int& code) {
  sys::FileId id;
  sys::OpenFailure failure;
  sys::ScopedHandle folder;
  folder.fd = sys::open_folder(path, id, failure);
  if (folder.fd == sys::kNoHandle) return code = failure.code, false;
  // The folder entered is the one the walk checked, by its descriptor.
  if (sys::enter_folder(folder.fd, path) == 0) return true;
  code = sys::open_failure_code(errno, path);
  return false;
}

bool name_taken(const std::string& name) {
  struct stat st {};
  return sys::link_status(name, st) == 0 || errno != ENOENT;
}

std::string file_stamp(const std::string& name) {
  struct stat st {};
  if (sys::path_status(name, st) != 0) return {};
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
         std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

void set_terminal_title(const std::string& title) {
  if (!sys::is_terminal(STDOUT_FILENO)) return;
  std::string sequence = "\x1b]0;" + title + "\x07";
  sys::write_all(STDOUT_FILENO, sequence.data(), sequence.size());
}

}  // namespace shell
