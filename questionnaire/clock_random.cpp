// A small 64-bit mixing generator (splitmix64), ample for shuffling 80 questions.
#include "questionnaire/clock_random.h"

#include <chrono>

namespace questionnaire {
namespace {

std::uint64_t milliseconds_since_midnight_utc() {
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  // At most 86,399,999; generators made in the same millisecond of the day give the same sequence.
  return static_cast<std::uint64_t>(ms % (24LL * 60 * 60 * 1000));
}

}  // namespace

ClockRandom::ClockRandom() : state_(milliseconds_since_midnight_utc()) {}

double ClockRandom::operator()() {
  // The step is odd, so the state passes through all 2^64 values before repeating, even from seed
  // 0.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The 53 bits kept fit a double exactly: the largest result is 1 - 2^-53, never 1.0.
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

}  // namespace questionnaire
