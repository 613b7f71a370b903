// Replacing a named file by new bytes, durably, keeping the file it replaced under a name of
// its own: never an overwrite, and nothing changed at all when the new file cannot be made.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace shell {

// What replace_keeping() did.
struct Replaced {
  bool same = false;  // the file already held these bytes: nothing was written
  std::string kept;   // the name the file replaced now has; empty when there was none
};

// Writes `bytes` into the durable copy's temporary file beside `target` (temp_file.h), gives it
// the bits of the file `bits_from` (open as open_named() opens), syncs it; then, when `target`
// exists and holds other bytes, gives it the first free name of kept_name(1), kept_name(2),
// ... (a rename that replaces nothing), and renames the new file to `target`, the folder
// synced. A `target` whose links are not trusted is refused before anything is made
// (check_replaceable()). False on a failure, left as the pending error naming its file; the
// kept file is given its name back when the new one cannot take its place.
bool replace_keeping(const std::string& target, std::string_view bytes, const std::string& bits_from,
                     const std::function<std::string(int)>& kept_name, Replaced& replaced);

}  // namespace shell
