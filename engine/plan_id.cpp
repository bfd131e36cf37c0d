#include "plan_id.hpp"

#include "js_number.hpp"

namespace vuo {

std::string generateId(RandomSource& random) {
  return base36Fraction(random.nextFraction()).substr(0, 9);
}

}  // namespace vuo
