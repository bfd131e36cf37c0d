// The program's identity and main window, compiled in. The origin and the
// profile folder must stay the same in every version: the plans live in the
// origin's local storage inside that profile.
#pragma once

#include <string_view>

namespace vuo {

inline constexpr std::string_view kProductName = "VUO";
inline constexpr std::string_view kAppId = "com.zelkoworks.vuo";
inline constexpr std::string_view kDescription = "VUO - local desktop app";

// Served from the embedded document table; see document_server.hpp.
inline constexpr std::string_view kOriginScheme = "vuo";
inline constexpr std::string_view kOriginPrefix = "vuo://localhost/";
inline constexpr std::string_view kEntryUrl = "vuo://localhost/index.html";

// Below the user's data (and cache) folder; named after the identifier, not
// the executable, so a renamed binary keeps its plans.
inline constexpr std::string_view kProfileRoot = "com.zelkoworks.vuo";
inline constexpr std::string_view kProfileFolder = "com.zelkoworks.vuo/webview";
// In kProfileRoot of the data folder: held by the one running program.
inline constexpr std::string_view kInstanceLockFile = "instance.lock";

struct WindowSettings {
  std::string_view label;
  std::string_view title;
  int width;  // logical pixels of the inner area
  int height;
  std::string_view iconPath;  // an entry of the embedded document table
};

inline constexpr WindowSettings kMainWindow{
    .label = "main",
    .title = "VUO - Vuoplan",
    .width = 1700,
    .height = 960,
    .iconPath = "/vuo-logo.png",
};

}  // namespace vuo
