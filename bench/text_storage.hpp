// A plan store that keeps only the last text written and has nothing stored
// at first: what the benchmarks measure is building the text, not keeping it.
#pragma once

#include <optional>
#include <string>

#include "store/storage.hpp"

namespace vuo::bench {

class TextStorage final : public Storage {
 public:
  std::optional<std::string> get(const std::string&) const override { return std::nullopt; }
  bool set(const std::string&, const std::string& value) override {
    text = value;
    return true;
  }
  std::string text;
};

}  // namespace vuo::bench
