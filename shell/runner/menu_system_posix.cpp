// The documents folder as the desktop's user folders name it (xdg-user-dir DOCUMENTS), else
// ~/Documents; the sample bank found from the program's own place, as installed; POSIX files.
#include "shell/runner/menu_system.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "shell/text/sys.h"

extern char** environ;

namespace shell {

namespace {

std::string without_final_slashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// What `xdg-user-dir DOCUMENTS` prints, its line end removed; empty when it cannot run.
std::string ask_user_dirs() {
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char command[] = "xdg-user-dir", which[] = "DOCUMENTS";
  char* args[] = {command, which, nullptr};
  pid_t child = 0;
  int spawned = posix_spawnp(&child, command, &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);
  std::string out;
  if (spawned == 0) {
    char buf[4096];
    for (ssize_t n; (n = sys::read(pipe_fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
  }
  ::close(pipe_fds[0]);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

}  // namespace

FolderAnswer documents_folder() {
  const char* home_variable = std::getenv("HOME");
  if (!home_variable || !*home_variable)
    return {{}, "Le dossier personnel est inconnu (HOME n'est pas d\x82" "fini)."};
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
  std::string self(4096, '\0');
  ssize_t n = readlink("/proc/self/exe", self.data(), self.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= self.size()) return SAMPLE_BANK_FROM_BINDIR;
  self.resize(static_cast<std::size_t>(n));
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

bool make_folders(const std::string& path) {
  for (std::string::size_type at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
    ::mkdir(path.substr(0, at).c_str(), 0777);
  ::mkdir(path.c_str(), 0777);
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool enter_folder(const std::string& path) { return ::chdir(path.c_str()) == 0; }

bool name_taken(const std::string& name) {
  struct stat st {};
  return ::lstat(name.c_str(), &st) == 0 || errno != ENOENT;
}

bool readable(const std::string& path) { return ::access(path.c_str(), R_OK) == 0; }

// Written whole under a temporary name, synced, then linked to `name`, which fails when the
// name was taken meanwhile.
bool copy_to_new(const std::string& from_path, const std::string& name) {
  int from = ::open(from_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return false;
  const std::string temporary = "." + name + "." + std::to_string(getpid());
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
    ok = ok && ::link(temporary.c_str(), name.c_str()) == 0;
    ::unlink(temporary.c_str());
  }
  return ok;
}

std::string file_stamp(const std::string& name) {
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) return {};
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
         std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

void set_terminal_title(const std::string& title) {
  if (!sys::is_terminal(STDOUT_FILENO)) return;
  std::string sequence = "\x1b]0;" + title + "\x07";
  sys::write_all(STDOUT_FILENO, sequence.data(), sequence.size());
}

}  // namespace shell
