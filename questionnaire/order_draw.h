// The random order of the 80 questions of one questionnaire, drawn from a source of reals
// uniform in [0, 1); the first draw fills the last position.
#pragma once

#include <array>
#include <functional>

#include "formats/result_format.h"

namespace questionnaire {


// Positions 1 to 80 are indexes 0 to 79; each holds a question number 1 to 80, once each.
using OrderTable = std::array<int, formats::kQuestions>;

// A source of reals uniform in [0, 1).
using UniformSource = std::function<double()>;

// Rounds to the nearest integer, halves to even.
long round_half_even(double x);

// Draws the order: at each draw the j-th still free number, with j from the source's real.
OrderTable draw_order(const UniformSource& next_real);

}  // namespace questionnaire
