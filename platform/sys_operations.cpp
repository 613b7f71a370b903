// The seam's file operations through one replaceable table, the same on every system: each
// public call goes to the table, whose entries are the system's own (namespace os).
#include "platform/sys.h"

namespace shell::sys {
namespace {

const Operations kSystem = {os::status, os::read, os::write_all, os::close, os::truncate, os::seek, os::sync};
Operations table = kSystem;

}  // namespace

Operations& operations() { return table; }
const Operations& system_operations() { return kSystem; }

int status(Handle h, FileStatus& st) { return table.status(h, st); }
std::ptrdiff_t read(Handle h, char* buf, std::size_t n) { return table.read(h, buf, n); }
int write_all(Handle h, const char* buf, std::size_t n, std::size_t* done) { return table.write_all(h, buf, n, done); }
int close(Handle h) { return table.close(h); }
int truncate(Handle h, Offset length) { return table.truncate(h, length); }
int seek(Handle h, Offset offset) { return table.seek(h, offset); }
int sync(Handle h) { return table.sync(h); }

}  // namespace shell::sys
