// The question order: the rounding of a draw, the permutations a source gives, and the
// fixed orders of constant sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <utility>

#include "questionnaire/clock_random.h"
#include "questionnaire/order_draw.h"
#include "tests/support/questionnaire_run.h"

namespace questionnaire {
namespace {

using testing_support::constant;

TEST(RoundHalfEven, Cases) {
  const std::pair<double, long> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {2.4999, 2},
                                            {2.5001, 3}, {79.6, 80}, {0, 0}, {-0.5, 0}, {-1.5, -2}};
  for (auto [x, want] : cases) EXPECT_EQ(round_half_even(x), want) << x;
}

TEST(OrderDraw, PermutationsAndFixedSources) {
  OrderTable descending, ascending;
  std::iota(ascending.begin(), ascending.end(), 1);
  std::reverse_copy(ascending.begin(), ascending.end(), descending.begin());
  EXPECT_EQ(draw_order(constant(0)), descending);         // j = 1 every time
  EXPECT_EQ(draw_order(constant(0.999999)), ascending);  // b = free count, so j = free count

  // free count 80 × x = 1.5 rounds to 2 (halves to even), so j = 3: the first draw is 3.
  bool first = true;
  OrderTable t = draw_order([&] {
    double x = first ? 1.5 / 80 : 0.0;
    first = false;
    return x;
  });
  EXPECT_EQ(t[79], 3);
  EXPECT_EQ(t[78], 1);

  for (std::uint64_t seed : {1ull, 42ull, 86399999ull}) {
    OrderTable o = draw_order(ClockRandom(seed));
    std::sort(o.begin(), o.end());
    EXPECT_EQ(o, ascending) << "seed " << seed;
  }
}

}  // namespace
}  // namespace questionnaire
