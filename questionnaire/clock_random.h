// The questionnaire's generator of reals in [0, 1), seeded from the time of day
// (milliseconds since midnight, UTC) when it is made: one per dialog.
#pragma once

#include <cstdint>

namespace questionnaire {

class ClockRandom {
 public:
  // Seeded from the clock.
  ClockRandom();
  // Seeded with a chosen value.
  explicit ClockRandom(std::uint64_t seed) : state_(seed) {}
  // The next real, uniform in [0, 1).
  double operator()();

 private:
  std::uint64_t state_;
};

}  // namespace questionnaire
