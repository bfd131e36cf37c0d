// Numbers read and written exactly as a web browser does: the writing, the
// reading and the base-36 fractions of plan ids, for code that uses several.
#pragma once

#include "base36_fraction.hpp"
#include "number_format.hpp"
#include "number_reading.hpp"
