// How the advisor program names itself: window class, --help text and window icon.
#pragma once

#include <span>

#include "shell/runner/program_info.h"

namespace advisor {

extern const shell::ProgramInfo kProgram;

// The window icon, generated from desktop/mirelon.svg (icon.cpp).
extern const std::span<const shell::IconImage> kIcon;

}  // namespace advisor
