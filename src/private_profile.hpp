// The program's folders hold health data: nobody but the user may read them.
#pragma once

#include <string>
#include <vector>

#include "src/result.hpp"

namespace vuo {

// From now on every file and folder this process (and each process it
// starts, the web view's among them) creates is for the user alone.
void createPrivately();

// Creates each folder (with its parents) if missing, and takes group and
// others' access away from it and from everything inside it, as left by a
// version that did not do so. Links are not followed.
Status makePrivate(const std::vector<std::string>& folders);

}  // namespace vuo
