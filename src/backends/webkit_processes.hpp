// WebKit's helper processes, as this program's children. Local storage lives
// in WebKit's network process, which commits its last writes (up to half a
// second of them) only as it ends: it ends once the last web view and its
// context are gone, and this program must not end, nor let a second copy
// start, before it has.
#pragma once

#include <sys/types.h>

#include <vector>

namespace vuo {

// The running network processes started by this process.
std::vector<pid_t> webkitNetworkProcesses();

// Whether `pid` has ended (exited, or only waiting to be reaped).
bool processEnded(pid_t pid);

}  // namespace vuo
