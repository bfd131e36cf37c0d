// Ids of plans: up to nine base-36 digits of a random fraction.
#pragma once

#include <string>

#include "ports/random_source.hpp"

namespace vuo {

std::string generateId(RandomSource& random);

}  // namespace vuo
