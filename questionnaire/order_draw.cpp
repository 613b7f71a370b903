// The order draw of the questionnaire.
#include "questionnaire/order_draw.h"

#include <cmath>

namespace questionnaire {

long round_half_even(double x) {
  double r = std::round(x);  // halves away from zero
  if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
  return static_cast<long>(r);
}

OrderTable draw_order(const UniformSource& next_real) {
  std::array<bool, formats::kQuestions> free;
  free.fill(true);
  int free_count = formats::kQuestions;
  OrderTable order{};
  for (int d = 1; d <= formats::kQuestions; ++d) {
    long b = round_half_even(free_count * next_real());
    long j = b == free_count ? free_count : b + 1;
    if (j < 1) j = 1;  // a source outside [0, 1) still draws a free number
    if (j > free_count) j = free_count;
    int number = 0;
    for (int n = 1, seen = 0; n <= formats::kQuestions; ++n) {
      if (free[n - 1] && ++seen == j) {
        number = n;
        break;
      }
    }
    free[number - 1] = false;
    order[formats::kQuestions - d] = number;
    --free_count;
  }
  return order;
}

}  // namespace questionnaire
