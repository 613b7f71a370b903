// Title of the error box, made from the program's file name.
#include "shell/window/app_title.h"

namespace shell {
namespace {

// What ends a folder in a program path: on Windows also a backslash and the drive's colon.
#ifdef _WIN32
constexpr std::string_view kFolderEnds = "/\\:";
#else
constexpr std::string_view kFolderEnds = "/";
#endif

}  // namespace

std::string application_title(std::string_view program) {
  std::string_view::size_type slash = program.find_last_of(kFolderEnds);
  if (slash != std::string_view::npos) program.remove_prefix(slash + 1);
  program = program.substr(0, program.find('.'));
  std::string title(program);
  for (std::size_t i = 1; i < title.size(); ++i)
    if (title[i] >= 'A' && title[i] <= 'Z') title[i] = static_cast<char>(title[i] - 'A' + 'a');
  return title;
}

}  // namespace shell
