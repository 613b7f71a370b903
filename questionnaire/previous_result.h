// Keeping the last complete result: before a run empties the result file it holds, a complete
// one is copied beside it, whole or not at all, so that a failed or killed run never loses it.
#pragma once

#include "formats/result_format.h"
#include "shell/text/durable_copy.h"

namespace questionnaire {

// When the held `result` holds a complete result (164 lines, each ending CR LF, the last four
// starting with the score labels) with at least one answer (an answer line other than "0/0"),
// copies it to `copy` durably (shell/text/durable_copy.h), replacing an older copy, and returns
// the copy's identity; otherwise does nothing. A failure raises shell::IoFailure and leaves
// both files as they were. A `copy` name that holds the result itself (a link to it, a second
// name), or the file `bank`, raises kAccessDenied before anything is copied: the copy is never
// the file a run empties, and never takes the bank's place.
shell::FileId keep_previous_result(const shell::Held& result, const char* copy, const shell::FileId& bank = {});

}  // namespace questionnaire
