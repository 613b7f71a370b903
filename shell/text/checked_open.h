// The platform's safe open (platform/safe_open.h) in the text layer's terms: a failed open
// leaves its code pending, and the line naming the file says why when that is known.
#pragma once

#include <string>

#include "platform/safe_open.h"

namespace shell {

using sys::check_replaceable;
using sys::file_id;
using sys::FileId;
using sys::identity_at;
using sys::OpenFor;
using sys::ScopedHandle;

// sys::open_named(), its failure left pending (kAccessDenied for a refusal) with its cause.
sys::Handle open_named(const std::string& name, OpenFor how, const FileId& refuse, FileId& opened,
                       const FileId& refuse_too = {});

// sys::open_folder(), its failure left pending as open_named() leaves it.
sys::Handle open_folder(const std::string& name, FileId& opened);

}  // namespace shell
