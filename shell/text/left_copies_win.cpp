// The cleanup of left files on Windows: the copies' temporary files are made to be deleted
// with their last handle, so that a killed run leaves none of them; nothing is removed here.
#include "shell/text/left_copies.h"

namespace shell {

void remove_left_copies(const std::string&, std::initializer_list<LeftName>, std::string_view) {}

}  // namespace shell
