// Small pieces of the bank check's French texts: bytes shown in quotes, lists of events,
// plural forms, and a file name quoted for a shell command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bank_check {

// A byte as a finding shows it: the character in quotes, or its code for a control byte.
std::string shown_byte(char c);
// "l'\x82v\x8Anement 3" or "les \x82v\x8Anements 1 \x85 8 et 10 \x85 12"; "aucun \x82v\x8Anement" when empty.
std::string event_list(const std::vector<int>& events);
// The events (1 to 12) whose letter row holds `c`.
std::vector<int> events_of_letter(char c);
// `n` followed by `one` or `many`, as n asks.
std::string counted(std::size_t n, std::string_view one, std::string_view many);
// The command that makes the bank `name` into test-psy.txt in the programs' form, `name` as the
// system's command line takes it (platform/command_word.h).
std::string convert_command(const std::string& name);

}  // namespace bank_check
