// The text a failure is reported with, in code page 850: its message, followed by a full
// stop when the message's last byte comes after "." in byte order.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace shell {

// Appends "." when the last byte of `message` is above '.'.
std::string with_full_stop(std::string_view message);

// The message of the exception being handled (call inside a catch block), before the full stop rule.
std::string current_failure_message();

// The line naming the file the exception being handled concerns (call inside a catch block),
// or empty.
std::string current_failure_file_line();

}  // namespace shell
