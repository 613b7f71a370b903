// The names of the kept results and the copy itself, judged by the complete-result rule.
#include "questionnaire/kept_results.h"

#include <cstdio>

#include "formats/complete_result.h"
#include "formats/result_format.h"
#include "shell/text/io_failure.h"
#include "shell/text/kept_copy.h"

namespace questionnaire {

std::string kept_result_name(std::time_t when, int n) {
  struct tm t {};
  localtime_r(&when, &t);
  char name[64];
  std::snprintf(name, sizeof name, "resultat-%04d-%02d-%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  if (n == 1) return std::string(name) + ".txt";
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "-%d.txt", n);
  return std::string(name) + suffix;
}

std::string keep_result(const char* result, const shell::FileId& id, std::time_t when) {
  formats::CompleteResult check;
  std::string made;
  shell::keep_new_copy(
      result, id, formats::kResultsFolder, [when](int n) { return kept_result_name(when, n); }, check, made);
  shell::io_check();
  return made;
}

}  // namespace questionnaire
