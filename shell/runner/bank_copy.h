// The menu start's copy of the sample bank into the working folder: made whole beside its
// name and given that name only while it is free, so that a bank put there meanwhile is kept.
#pragma once

#include <string>

namespace shell {

// Copies the file `from` to the new file `name` of the current folder, whole or not at all,
// with the bits that a new file of the user's gets: a file made meanwhile at `name` is kept
// and the copy then fails. A copy that a killed start left under this name's temporary name
// goes first. False on any failure, with no error left pending.
bool copy_bank(const std::string& from, const std::string& name);

}  // namespace shell
