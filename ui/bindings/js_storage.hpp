// The storage port over the document's local-storage adapter, a JS object
// with get(key) → string | null and set(key, value) → boolean.
#pragma once

#include <emscripten/val.h>

#include "store/storage.hpp"

namespace vuo::web {

class JsStorage final : public Storage {
 public:
  explicit JsStorage(emscripten::val adapter) : adapter_(std::move(adapter)) {}

  std::optional<std::string> get(const std::string& key) const override {
    const emscripten::val value = adapter_.call<emscripten::val>("get", key);
    if (!value.isString()) return std::nullopt;
    return value.as<std::string>();
  }

  bool set(const std::string& key, const std::string& value) override {
    return adapter_.call<bool>("set", key, value);
  }

 private:
  emscripten::val adapter_;
};

}  // namespace vuo::web
