// The fixed catalogue of the twelve life events: menu lines, sub-event lines, the letter
// row of question categories of each event, and its man and woman counts.
#pragma once

#include <array>
#include <string_view>

namespace advisor {

inline constexpr int kEvents = 12;
inline constexpr int kSubEvents = 5;

// Whether `event` names a row: 1 to 12.
inline bool valid_event(int event) { return event >= 1 && event <= kEvents; }
// The menu line of an event, and sub-event line `sub` (1 to 5) of it.
std::string_view menu_line(int event);
std::string_view sub_event_line(int event, int sub);
// Whether `c` equals one of the 18 positions of the event's row (blanks included).
bool in_letter_row(int event, char c);
// The numbers of man and woman categories of the event: its row's lower-case and capital letters.
int man_count(int event);
int woman_count(int event);

}  // namespace advisor
