// The held result read once through its handle, then each kept result of its size compared
// with it; the folder's names come from the seam, and only the kept results' names count.
#include "questionnaire/kept_match.h"

#include <cstdint>
#include <vector>

#include "formats/kept_name.h"
#include "platform/sys.h"
#include "shell/text/io_failure.h"
#include "shell/text/statements.h"

namespace questionnaire {
namespace {

// Reads the file `name` whole into `bytes` unless it is not `size` bytes long; false when it
// cannot be read (the error taken) or is not that long.
bool read_file(const std::string& name, std::string& bytes, std::uint64_t size) {
  try {
    shell::TextFile file(shell::WholeName{name});
    shell::open_to_read(file);
    bool sized = shell::file_size(file) == size;
    if (sized)
      shell::read_bytes_in_pieces(file, [&bytes](std::string_view piece) {
        bytes.append(piece);
        return true;
      });
    shell::close(file);
    return sized;
  } catch (const shell::IoFailure&) {
    shell::take_io_error();
    return false;
  }
}

}  // namespace

bool result_is_kept(const shell::Held& result, const std::string& folder) {
  std::string wanted;
  shell::WholeFile all(wanted);
  shell::sys::FileStatus st;
  bool read = false;
  std::vector<std::string> names;
  if (!shell::read_through(result, all, st, read) || shell::sys::names_in(folder, "", names) != 0) {
    shell::take_io_error();
    return false;
  }
  for (const std::string& name : names) {
    std::string kept;
    if (formats::read_kept_name(name) && read_file(folder + "/" + name, kept, wanted.size()) && kept == wanted)
      return true;
  }
  return false;
}

}  // namespace questionnaire
