// The names a run of this program leaves when it is killed, listed by the files they stand
// for; the text layer's cleanup removes those whose process is gone.
#include "questionnaire/left_copies.h"

#include "formats/kept_name.h"
#include "formats/result_format.h"
#include "shell/text/left_copies.h"

namespace questionnaire {
namespace {

bool copy_stem(std::string_view stem) { return stem == formats::kPreviousResultName; }

bool bank_stem(std::string_view stem) { return shell::final_name_of(stem) == formats::kBankName; }

bool kept_stem(std::string_view stem) {
  std::optional<std::string_view> name = shell::final_name_of(stem);
  return name && formats::read_kept_name(*name).has_value();
}

}  // namespace

void remove_left_copies() {
  shell::remove_left_copies(".", {{shell::kCopyTemp, copy_stem}, {shell::kCopyPrivate, copy_stem},
                                  {shell::kBankTemp, bank_stem}});
  // Its temporary names are hidden: the kept results themselves, however many, are skipped.
  shell::remove_left_copies(formats::kResultsFolder, {{shell::kCopyTemp, kept_stem}}, ".");
}

}  // namespace questionnaire
