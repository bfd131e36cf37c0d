#pragma once

#include <string_view>

namespace vuo {

// The media type that a file's extension implies, as the document's loader
// and fetch expect it; "application/octet-stream" for anything unknown.
std::string_view contentTypeFor(std::string_view path);

}  // namespace vuo
