// Whether a result is kept already: one of the kept results holds its very bytes. A run may
// then leave an older copy of the result in place when it cannot replace it (held open by
// another program), since nothing of the result would be lost.
#pragma once

#include <string>

#include "shell/text/durable_copy.h"

namespace questionnaire {

// True when a file of `folder` named as a kept result (formats/kept_name.h) holds the same
// bytes as the held file `result`, read from its own handle (its position left past its end).
// A file that cannot be read counts as no match, and no error is left pending.
bool result_is_kept(const shell::Held& result, const std::string& folder);

}  // namespace questionnaire
