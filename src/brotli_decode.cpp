#include "src/brotli_decode.hpp"

#include <brotli/decode.h>

namespace vuo {

Result<std::string> brotliDecode(std::span<const unsigned char> compressed,
                                 std::size_t decodedSize) {
  // One byte of room more than expected, so a stream that decodes longer
  // fails instead of being cut off unnoticed.
  std::string decoded(decodedSize + 1, '\0');
  std::size_t size = decoded.size();
  const BrotliDecoderResult result = BrotliDecoderDecompress(
      compressed.size(), compressed.data(), &size, reinterpret_cast<std::uint8_t*>(decoded.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || size != decodedSize) {
    return Error{"damaged compressed data"};
  }
  decoded.resize(size);
  return decoded;
}

}  // namespace vuo
