#pragma once

#include <string>
#include <string_view>

#include "src/result.hpp"

namespace vuo {

// One Brotli stream of `text`, made quickly (quality 1): a plan's JSON record
// shrinks to a fifth at some 3 ms per megabyte. Higher qualities gain a
// tenth of that fifth at two to five times the time.
Result<std::string> brotliEncode(std::string_view text);

}  // namespace vuo
