/*
 * Keeps at most nine leading characters of a random fraction's base-36 text.
 */
#include "plan_id.hpp"

#include "base36_fraction.hpp"

namespace vuo {

std::string generateId(RandomSource& random) {
  return base36Fraction(random.nextFraction()).substr(0, 9);
}

}  // namespace vuo
