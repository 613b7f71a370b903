// How the questionnaire program names itself: window class, --help text and window icon.
#pragma once

#include <span>

#include "shell/runner/program_info.h"

namespace questionnaire {

extern const shell::ProgramInfo kProgram;

// The window icon, generated from desktop/revidudarez.svg (icon.cpp).
extern const std::span<const shell::IconImage> kIcon;

}  // namespace questionnaire
