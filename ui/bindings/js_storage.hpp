// The storage port over the document's storage adapter. The program's
// adapter (the host's plan database) has readListings() → PlanListing[],
// readRecord(id) → string | null and writePlans(PlanWrite) → boolean
// (store/storage.hpp); a browser's has only
// get(key) → string | null and set(key, value) → boolean, its local storage,
// where the plans are kept as every earlier version kept them.
#pragma once

#include <emscripten/val.h>

#include <memory>

#include "js_values.hpp"
#include "store/key_value_store.hpp"
#include "store/plan_map_storage.hpp"
#include "store/storage.hpp"

namespace vuo::web {

class JsKeyValueStore final : public KeyValueStore {
 public:
  explicit JsKeyValueStore(emscripten::val adapter) : adapter_(std::move(adapter)) {}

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

class JsPlanStorage final : public Storage {
 public:
  explicit JsPlanStorage(emscripten::val adapter) : adapter_(std::move(adapter)) {}

  std::vector<PlanListing> readListings() override {
    return FromJs<std::vector<PlanListing>>::read(adapter_.call<emscripten::val>("readListings"))
        .value_or(std::vector<PlanListing>());
  }

  std::optional<std::string> readRecord(const std::string& id) override {
    return FromJs<std::string>::read(adapter_.call<emscripten::val>("readRecord", id));
  }

  bool writePlans(const PlanWrite& write) override {
    return adapter_.call<bool>("writePlans", toJs(write));
  }

 private:
  emscripten::val adapter_;
};

// The program's database when the adapter offers it, else local storage.
class JsStorage {
 public:
  explicit JsStorage(emscripten::val adapter) {
    if (adapter["readListings"].isUndefined()) {
      values_ = std::make_unique<JsKeyValueStore>(adapter);
      port_ = std::make_unique<PlanMapStorage>(*values_);
    } else {
      port_ = std::make_unique<JsPlanStorage>(adapter);
    }
  }

  Storage& port() { return *port_; }

 private:
  std::unique_ptr<JsKeyValueStore> values_;
  std::unique_ptr<Storage> port_;
};

}  // namespace vuo::web
