/*
 * Compresses a text in one call into a buffer sized for the worst case, then cuts the buffer to
 * the bytes written.
 */
#include "src/brotli_encode.hpp"

#include <brotli/encode.h>

#include <cstdint>

namespace vuo {

Result<std::string> brotliEncode(std::string_view text) {
  constexpr int kQuality = 1;
  std::size_t size = BrotliEncoderMaxCompressedSize(text.size());
  // Zero means that the bound does not fit in size_t.
  if (size == 0) return Error{"too large to compress"};
  std::string encoded(size, '\0');
  // `size` goes in as the room available and comes out as the length written.
  if (!BrotliEncoderCompress(kQuality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, text.size(),
                             reinterpret_cast<const std::uint8_t*>(text.data()), &size,
                             reinterpret_cast<std::uint8_t*>(encoded.data()))) {
    return Error{"out of memory while compressing"};
  }
  encoded.resize(size);
  return encoded;
}

}  // namespace vuo
