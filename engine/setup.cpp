/*
 * Supplies today's local date, which Setup's own initializers leave empty.
 */
#include "setup.hpp"

namespace vuo {

Setup getDefaultSetup(const Clock& clock) {
  Setup setup;
  setup.startDate = isoText(clock.today());
  return setup;
}

}  // namespace vuo
