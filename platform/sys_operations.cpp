// The seam's file operations through one replaceable table, the same on every system: each
// public call goes to the table, whose entries are the system's own (namespace os).
#include "platform/sys.h"

namespace shell::sys {
namespace {

const Operations kSystem = {
#define SHELL_SYS_SYSTEM_ENTRY(name, result, parameters, arguments) os::name,
    SHELL_SYS_OPERATIONS(SHELL_SYS_SYSTEM_ENTRY)
#undef SHELL_SYS_SYSTEM_ENTRY
};
Operations table = kSystem;

}  // namespace

Operations& operations() { return table; }
const Operations& system_operations() { return kSystem; }

#define SHELL_SYS_THROUGH_TABLE(name, result, parameters, arguments) \
  result name parameters { return table.name arguments; }
SHELL_SYS_OPERATIONS(SHELL_SYS_THROUGH_TABLE)
#undef SHELL_SYS_THROUGH_TABLE

}  // namespace shell::sys
