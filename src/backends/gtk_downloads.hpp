// The document's own downloads (its fallback when the chosen file cannot be
// written) land in the user's Downloads folder under a name of the host's
// choosing, never over a file that is there.
#pragma once

#include <webkit2/webkit2.h>

namespace vuo {

void keepDownloadsBesideOthers(WebKitWebContext* context);

}  // namespace vuo
