// The text a failure is reported with, in code page 850: its message, followed by a full
// stop when the message's last byte comes after "." in byte order.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace shell {

class IoFailure;

// Appends "." when the last byte of `message` is above '.'.
std::string with_full_stop(std::string_view message);

// The message of the exception being handled (call inside a catch block), before the full stop rule.
std::string current_failure_message();

// The line naming the file the exception being handled concerns (call inside a catch block),
// or empty.
std::string current_failure_file_line();

// Tells a failure beside another one, a line at a time: its message (full stop rule), then the
// line naming its file, if any.
void tell_failure(const IoFailure& failure, const std::function<void(const std::string&)>& tell);

}  // namespace shell
