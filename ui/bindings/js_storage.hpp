// The storage port over the document's storage adapter. The program's
// adapter (the host's plan database) has readPlans() → [{id, name, record}]
// and writePlans({records, removed, backup}) → boolean; a browser's has only
// get(key) → string | null and set(key, value) → boolean, its local storage,
// where the plans are kept as every earlier version kept them.
#pragma once

#include <emscripten/val.h>

#include <memory>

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

  std::vector<StoredPlan> readPlans() override {
    std::vector<StoredPlan> plans;
    const emscripten::val list = adapter_.call<emscripten::val>("readPlans");
    const int count = list["length"].as<int>();
    plans.reserve(count);
    for (int i = 0; i < count; ++i) {
      const emscripten::val plan = list[i];
      plans.push_back({plan["id"].as<std::string>(), plan["name"].as<std::string>(),
                       plan["record"].as<std::string>()});
    }
    return plans;
  }

  bool writePlans(const PlanWrite& write) override {
    emscripten::val records = emscripten::val::array();
    for (const StoredPlan& plan : write.records) {
      emscripten::val record = emscripten::val::object();
      record.set("id", plan.id);
      record.set("name", plan.name);
      record.set("record", plan.record);
      records.call<void>("push", record);
    }
    emscripten::val removed = emscripten::val::array();
    for (const std::string& id : write.removed) removed.call<void>("push", id);
    emscripten::val request = emscripten::val::object();
    request.set("records", records);
    request.set("removed", removed);
    request.set("backup", std::string(backupName(write.backup)));
    return adapter_.call<bool>("writePlans", request);
  }

 private:
  static const char* backupName(BackupBefore backup) {
    switch (backup) {
      case BackupBefore::Import:
        return "import";
      case BackupBefore::Delete:
        return "delete";
      case BackupBefore::Restore:
        return "restore";
      case BackupBefore::None:
        break;
    }
    return "";
  }

  emscripten::val adapter_;
};

// The program's database when the adapter offers it, else local storage.
class JsStorage {
 public:
  explicit JsStorage(emscripten::val adapter) {
    if (adapter["readPlans"].isUndefined()) {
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
