// Keeping the last complete result: the complete-result rule fed the held result's bytes in
// pieces by the text layer's durable copy (bounded memory, whatever the file holds).
#include "questionnaire/previous_result.h"

#include "formats/complete_result.h"
#include "shell/text/io_failure.h"

namespace questionnaire {

shell::FileId keep_previous_result(const shell::Held& result, const char* copy, const shell::FileId& bank) {
  formats::CompleteResult check;
  shell::FileId made;
  shell::replace_from(result, copy, check, bank, made);
  shell::io_check();
  return made;
}

}  // namespace questionnaire
