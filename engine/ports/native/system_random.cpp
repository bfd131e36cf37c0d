#include <random>

#include "../system_ports.hpp"

namespace vuo {

double SystemRandom::nextFraction() {
  static std::mt19937_64 engine{std::random_device{}()};
  // 53 random bits fill the significand of a double in [0, 1).
  return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

}  // namespace vuo
