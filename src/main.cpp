// vuo: the desktop host. Takes no arguments; opens the main window with the
// interface document and returns when it is closed.
#include <cstdio>

#include "src/backends/gtk_webkit.hpp"
#include "src/host.hpp"

int main() {
  vuo::GtkWebkitWebview main;
  vuo::Host host(main);
  const vuo::Status status = host.run();
  if (!status.ok()) {
    std::fprintf(stderr, "vuo: fatal error: %s\n", status.error().c_str());
    return 101;
  }
  return 0;
}
