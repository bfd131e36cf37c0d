// Serving the document origin vuo://localhost/ from the embedded document
// table, in the web context of the program's own profile.
#pragma once

#include <webkit2/webkit2.h>

namespace vuo {

// A persistent profile of the current user, with the document scheme
// registered.
WebKitWebContext* newDocumentContext();

}  // namespace vuo
