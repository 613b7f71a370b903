// The names a file takes before its own (a copy being written, a bank being copied): made and
// read back here alone, so that the cleanup of killed runs' files knows the program's own names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// How a temporary name is made from its stem: the stem, the mark, the id of the process that
// made it, then "-n" for its n-th try when the form is numbered.
struct TempNameForm {
  std::string_view mark;
  bool numbered;
};

// A copy's temporary name, while it is written.
inline constexpr TempNameForm kCopyTemp{".tmp", true};
// A copy's private name, from its creation until it is locked and takes its temporary name.
inline constexpr TempNameForm kCopyPrivate{".new", true};
// The menu start's copy of the sample bank, before it takes the bank's name.
inline constexpr TempNameForm kBankTemp{".", false};

// Names of a numbered form tried before giving up (another file may hold a name); a form
// that is not numbered has one name only.
inline constexpr int kTempNameTries = 16;
inline constexpr int tries_of(const TempNameForm& form) { return form.numbered ? kTempNameTries : 1; }

// The name of `form` for `stem`, made by the process `pid` at its n-th try (0: the first).
std::string temp_name(std::string_view stem, const TempNameForm& form, std::uint64_t pid, int n = 0);

// What a temporary name is made of.
struct TempNameParts {
  std::string_view stem;
  std::uint64_t pid = 0;
};

// The stem and the process id of `name` when it is a name of `form` (a process id of 1 or more,
// in decimal digits without a leading zero); nothing for any other name.
std::optional<TempNameParts> read_temp_name(std::string_view name, const TempNameForm& form);

// The stem of a new file's temporary name in a folder that others list: its final name, hidden.
std::string hidden_stem(std::string_view final_name);

// The final name that the hidden stem `stem` stands for; nothing when it is not one.
std::optional<std::string_view> final_name_of(std::string_view stem);

}  // namespace shell
