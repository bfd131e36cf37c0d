// The object the interface document creates: the planner on the browser's
// ports (the document's storage adapter, its clock, language and random
// numbers).
#pragma once

#include <emscripten/val.h>

#include "engine/ports/system_ports.hpp"
#include "js_storage.hpp"
#include "store/planner.hpp"

namespace vuo::web {

struct CoreFacade {
  explicit CoreFacade(emscripten::val storageAdapter)
      : storage(std::move(storageAdapter)), planner(storage.port(), clock, locale, random) {}

  JsStorage storage;
  SystemClock clock;
  SystemLocale locale;
  SystemRandom random;
  Planner planner;
};

}  // namespace vuo::web
