// The fixed catalogue of the twelve life events: menu lines, sub-event lines, the letter
// row of question categories of each event, and its man and woman counts.
#pragma once

#include <array>
#include <string_view>

namespace advisor {

inline constexpr int kEvents = 12;
inline constexpr int kSubEvents = 5;
inline constexpr int kLetterRow = 18;

struct EventRow {
  std::string_view menu;
  std::array<std::string_view, kSubEvents> sub_events;
  std::string_view letters;  // exactly 18 characters: the letters, then blanks
  int men;
  int women;
};

class Catalogue {
 public:
  // Lookups take an event number from 1 to 12 (and a sub-event from 1 to 5).
  std::string_view menu_line(int event) const;
  std::string_view sub_event_line(int event, int sub) const;
  // Whether `c` equals one of the 18 positions of the event's row (blanks included).
  bool in_letter_row(int event, char c) const;
  int man_count(int event) const;
  int woman_count(int event) const;
  static bool valid(int event) { return event >= 1 && event <= kEvents; }

 private:
  const EventRow& row(int event) const;
};

// Builds the catalogue (once per advice dialog).
Catalogue build_catalogue();

}  // namespace advisor
