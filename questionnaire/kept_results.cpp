// The names of the kept results and the copy itself, judged by the complete-result rule.
#include "questionnaire/kept_results.h"

#include <charconv>

#include "formats/complete_result.h"
#include "formats/result_format.h"
#include "shell/text/io_failure.h"
#include "shell/text/kept_copy.h"

namespace questionnaire {

namespace {

// `value` in decimal, zero-padded to `width` characters as printf's %0*d writes it.
void append_padded(std::string& to, int value, int width) {
  char digits[16];
  const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
  char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  const int count = static_cast<int>(end - digits) + (value < 0 ? 1 : 0);
  if (value < 0) to += '-';
  if (count < width) to.append(static_cast<std::size_t>(width - count), '0');
  to.append(digits, end);
}

// The part of a kept result's name that its date and time make, looked up once a copy.
std::string kept_result_stem(std::time_t when) {
  struct tm t {};
  localtime_r(&when, &t);
  std::string name = "resultat-";
  append_padded(name, t.tm_year + 1900, 4);
  name += '-';
  append_padded(name, t.tm_mon + 1, 2);
  name += '-';
  append_padded(name, t.tm_mday, 2);
  name += '-';
  append_padded(name, t.tm_hour, 2);
  append_padded(name, t.tm_min, 2);
  append_padded(name, t.tm_sec, 2);
  return name;
}

// The stem's name for the n-th result of its second.
std::string numbered(std::string stem, int n) {
  if (n != 1) {
    stem += '-';
    append_padded(stem, n, 1);
  }
  return stem + ".txt";
}

}  // namespace

std::string kept_result_name(std::time_t when, int n) { return numbered(kept_result_stem(when), n); }

std::string keep_result(const char* result, const shell::FileId& id, std::time_t when) {
  formats::CompleteResult check;
  std::string made;
  shell::keep_new_copy(
      result, id, formats::kResultsFolder, [stem = kept_result_stem(when)](int n) { return numbered(stem, n); }, check, made);
  shell::io_check();
  return made;
}

}  // namespace questionnaire
