// The program's folders of the current user (the XDG folders, through
// GLib): its data (the plan database, the web view's storage) and its cache,
// named after the identifier so that a renamed executable keeps its plans.
#pragma once

#include <string>
#include <string_view>

namespace vuo {

// `folder` inside `base`.
std::string inFolder(const char* base, std::string_view folder);
std::string profileData();
std::string profileCache();

}  // namespace vuo
