// Messages of failures that leave a dialog: I/O failures carry theirs; out of memory and
// other exceptions get a French text of their own.
#include "shell/runner/failure_text.h"

#include <new>
#include <stdexcept>

#include "shell/text/io_failure.h"

namespace shell {

std::string with_full_stop(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text.push_back('.');
  return text;
}

std::string current_failure_message() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return "M\x82moire insuffisante";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Exception inconnue";
  }
}

std::string current_failure_file_line() {
  try {
    throw;
  } catch (const IoFailure& e) {
    return e.file_line();
  } catch (...) {
    return {};
  }
}

void tell_failure(const IoFailure& failure, const std::function<void(const std::string&)>& tell) {
  tell(with_full_stop(failure.what()));
  if (!failure.file_line().empty()) tell(failure.file_line());
}

}  // namespace shell
