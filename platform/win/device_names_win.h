// The names that Windows keeps for its devices in every folder (CON, NUL, COM1...): a file
// of that name cannot be made or read there, so an open of one is refused before the system
// opens the device instead.
#pragma once

#include <string_view>

namespace shell {

// True when the last part of `name` is a device's name, with or without an extension
// ("CON", "nul.txt", "dossier\\COM1.log"), in any case; spaces before the extension count
// for nothing, as the system reads the name.
bool is_device_name(std::string_view name);

}  // namespace shell
