// Program runs through posix_spawn, with files in the run's folder for the three streams,
// read back and removed once the program has ended.
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/support/temp_dir.h"

// Two ways to start a child process. run_program is synchronous: it builds the stream
// redirections, environment and argument list, spawns, waits, and gives back the exit status with
// both outputs. start_on_pipe returns while the child still runs, handing over its pid and the
// write end of its standard input. Feeding that pipe, closing it and reaping the child are then
// left to the caller.
extern char** environ;

namespace testing_support {

ProgramRun run_program(const std::string& program, const std::string& dir, std::string_view input,
                       const std::string& display, const std::vector<std::string>& args,
                       std::initializer_list<int> closed) {
  std::string in = dir + "/.stdin", out = dir + "/.stdout", err = dir + "/.stderr";
  write_file(in, input);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // File actions run in the order added, so these descriptors end up closed even where a stream
  // file was just opened on them.
  for (int fd : closed) posix_spawn_file_actions_addclose(&actions, fd);
  // Added after the opens, so a relative `dir` in the stream paths still resolves from the
  // caller's folder; a relative `program` is looked up from `dir`.
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());

  // The program's environment, less the display, so that it runs on the console.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0) env.push_back(*e);
  if (!display.empty()) env.push_back("DISPLAY=" + display);
  std::vector<char*> envp;
  // The pointers go into the strings of `env`, which must not change from here until the spawn.
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  ProgramRun run;
  pid_t pid;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A death by signal becomes 128 plus its number: SIGKILL (9) gives 137, as would a plain exit
    // with 137.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = read_file(out);
  run.err = read_file(err);
  unlink(in.c_str());
  unlink(out.c_str());
  unlink(err.c_str());
  return run;
}

StartedProgram start_on_pipe(const std::string& program, const std::function<void()>& in_child,
                             const std::vector<std::string>& args) {
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int in[2];
  if (::pipe(in) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::close(in[1]);
    ::dup2(::open("/dev/null", O_WRONLY), 1);
    // Runs with the streams already redirected and before the exec, so process settings that
    // survive an exec reach the program.
    if (in_child) in_child();
    ::unsetenv("DISPLAY");  // in the child only: no window
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  return {pid, in[1]};
}

}  // namespace testing_support
