// The questionnaire's keeping of the last complete result, alone: copies RESULT to COPY as a
// run does before it empties the result it holds, so that bench/copy_figures.sh can time just that.
// Usage: keep_copy RESULT COPY
#include <cstdio>

#include "questionnaire/previous_result.h"
#include "shell/text/io_failure.h"
#include "shell/text/statements.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: keep_copy RESULT COPY\n");
    return 2;
  }
  try {
    shell::TextFile result{std::string_view(argv[1])};
    shell::open_to_hold(result, {});
    questionnaire::keep_previous_result({result.handle(), result.name(), result.identity()}, argv[2]);
  } catch (const shell::IoFailure& failure) {
    std::fprintf(stderr, "keep_copy: code %d\n", failure.code());
    return 1;
  }
  return 0;
}
