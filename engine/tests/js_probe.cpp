// Reads cases from a file and writes what the core makes of them, one line
// each, for js_crosscheck.mjs to compare with Node.js:
//   n <16 hex digits of a double>  ->  numberText|fixed0|fixed1|fixed2|base36
//   i <JSON string>                ->  readInteger as numberText, or "none"
//   d <JSON string>                ->  readDecimal as numberText, or "none"
//   t <hex bytes>                  ->  decodeFileBytes as hex bytes of UTF-8
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/base36_fraction.hpp"
#include "engine/file_text.hpp"
#include "engine/json_text.hpp"
#include "engine/number_format.hpp"
#include "engine/number_reading.hpp"

namespace {

std::string orNone(const std::optional<double>& value) {
  return value ? vuo::numberText(*value) : "none";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: vuo-js-probe <cases file>\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::string line;
  std::string out;
  while (std::getline(in, line)) {
    const std::string arg = line.substr(2);
    if (line[0] == 'n') {
      const std::uint64_t bits = std::stoull(arg, nullptr, 16);
      double value;
      std::memcpy(&value, &bits, sizeof value);
      const bool small = std::fabs(value) < 1e21;
      out += vuo::numberText(value) + "|" + (small ? vuo::fixedText(value, 0) : "") + "|" +
             vuo::fixedText(value, 1) + "|" + vuo::fixedText(value, 2) + "|" +
             (value >= 0 && value < 1 ? vuo::base36Fraction(value) : "");
    } else if (line[0] == 't') {
      std::string bytes;
      for (std::size_t i = 0; i + 1 < arg.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(arg.substr(i, 2), nullptr, 16)));
      }
      for (const char c : vuo::decodeFileBytes(bytes)) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
        out += hex;
      }
    } else {
      const std::string text = vuo::parseJson(arg)->get<std::string>();
      out += orNone(line[0] == 'i' ? vuo::readInteger(text) : vuo::readDecimal(text));
    }
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
