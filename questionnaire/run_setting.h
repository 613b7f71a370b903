// What a start of the questionnaire gives each of its runs: whose results they are, how a new
// run begins, where its warnings go and who hears of what it kept.
#pragma once

#include <functional>
#include <string>

namespace questionnaire {

// Receives a one-line warning (code page 850): a bank that will not be asked as written,
// answers given out of range, a run stopped before its end.
using Warning = std::function<void(const std::string& text)>;

struct RunSetting {
  std::string client;        // the client's code (UTF-8) that the kept results carry; empty for none
  bool from_window = false;  // runs start from the window's button: a new click starts again
  bool ask_client = false;   // after each run, the client's code is asked for what it kept
  // Told the name, in the results folder, of the result the run kept, if it kept one.
  std::function<void(const std::string& name)> kept;
};

}  // namespace questionnaire
