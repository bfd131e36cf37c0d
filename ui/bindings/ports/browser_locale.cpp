// The interface language of the web view (navigator.language; under Node.js,
// where there is no navigator, the default locale of Intl).
#include <emscripten/val.h>

#include "engine/ports/system_ports.hpp"

namespace vuo {

std::string SystemLocale::languageTag() const {
  using emscripten::val;
  const val navigator = val::global("navigator");
  if (!navigator.isUndefined() && navigator["language"].isString()) {
    return navigator["language"].as<std::string>();
  }
  return val::global("Intl")["DateTimeFormat"]()
      .call<val>("resolvedOptions")["locale"]
      .as<std::string>();
}

}  // namespace vuo
