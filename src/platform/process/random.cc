/*
 * Draws from one shared generator, seeded at the first call with a bound above 1.
 */
#include "platform/process/random.h"

#include <random>

namespace vosket {

int RandomBelow(int bound) {
  if (bound <= 1) return 0;
  static std::minstd_rand generator{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, bound - 1)(generator);
}

}  // namespace vosket
