// The French pieces the findings are built from.
#include "bank_check/finding_words.h"

#include <cstdio>

#include "formats/letter_rows.h"
#include "platform/command_word.h"
#include "shell/runner/number_list.h"

namespace bank_check {

// Builds short French fragments as independent strings, with accents and quotes as single DOS code
// page bytes. The events found for a letter can go straight to the list wording, which has
// separate forms for none, one and several.
std::string shown_byte(char c) {
  // Where char is signed, a byte such as 0x82 would be negative and pass for a control byte below
  // 0x20.
  auto u = static_cast<unsigned char>(c);
  if (u < 0x20 || u == 0x7F) {
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", u);
    return code;
  }
  return std::string("\xAE ") + c + " \xAF";
}

std::vector<int> events_of_letter(char c) {
  std::vector<int> events;
  // Rows count from 1, so the result is ascending without duplicates.
  for (int e = 1; e <= static_cast<int>(formats::kLetterRows.size()); ++e)
    if (formats::letter_in_row(e, c)) events.push_back(e);
  return events;
}

std::string event_list(const std::vector<int>& events) {
  if (events.empty()) return "aucun \x82v\x8Anement";
  if (events.size() == 1) return "l'\x82v\x8Anement " + std::to_string(events[0]);
  return "les \x82v\x8Anements " + shell::number_list(events);
}

// The result owns its text: `one` and `many` need only last for the call.
std::string counted(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string convert_command(const std::string& name) { return "revidudarez --convertir " + shell::command_word(name); }

}  // namespace bank_check
