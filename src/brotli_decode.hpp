#pragma once

#include <span>
#include <string>

#include "src/result.hpp"

namespace vuo {

// Decodes one Brotli stream whose decoded size is known in advance; anything
// else (a damaged stream, a different size) is an error.
Result<std::string> brotliDecode(std::span<const unsigned char> compressed,
                                 std::size_t decodedSize);

}  // namespace vuo
