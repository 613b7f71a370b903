// The kept results' names (formats/kept_name.h) and the copy itself, judged by the
// complete-result rule.
#include "questionnaire/kept_results.h"

#include "formats/complete_result.h"
#include "formats/kept_name.h"
#include "formats/result_format.h"
#include "shell/text/io_failure.h"
#include "shell/text/kept_copy.h"

namespace questionnaire {

std::string kept_result_name(std::time_t when, int n) {
  return formats::kept_file_name({"", formats::kept_stamp(when), n, false});
}

std::string keep_result(const char* result, const shell::FileId& id, std::time_t when) {
  formats::CompleteResult check;
  std::string made;
  const auto name = [stamp = formats::kept_stamp(when)](int n) { return formats::kept_file_name({"", stamp, n, false}); };
  shell::keep_new_copy(result, id, formats::kResultsFolder, name, check, made);
  shell::io_check();
  return made;
}

}  // namespace questionnaire
