// The temporary file's filling, the same on every system: inside the system where it copies
// between the two files, else through the caller's buffer.
#include "platform/temp_file.h"

#include <cerrno>

namespace shell {
namespace {

// The size of one copy inside the system (the kernel loops over the file itself).
constexpr std::size_t kInsidePiece = 1 << 30;

}  // namespace

int TempFile::fill_from(sys::Handle in, char* buf, std::size_t size) {
  bool inside = true;
  for (;;) {
    if (inside) {
      std::ptrdiff_t n = sys::copy_inside(in, fd_, kInsidePiece);
      if (n > 0) continue;
      if (n == 0) return 0;
      if (!sys::copy_unsupported(errno)) return errno;
      inside = false;
    }
    std::ptrdiff_t n = sys::read(in, buf, size);
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (sys::write_all(fd_, buf, static_cast<std::size_t>(n)) != 0) return errno;
  }
}

}  // namespace shell
