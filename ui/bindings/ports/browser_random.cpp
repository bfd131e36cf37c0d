#include <emscripten.h>

#include "engine/ports/system_ports.hpp"

// clang-format off
EM_JS(double, vuo_math_random, (), { return Math.random(); });
// clang-format on

namespace vuo {

double SystemRandom::nextFraction() {
  return vuo_math_random();
}

}  // namespace vuo
