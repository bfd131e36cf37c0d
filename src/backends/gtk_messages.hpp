// The host's own messages to the user, as GTK message boxes.
#pragma once

#include <gtk/gtk.h>

#include <functional>

#include "src/host_messages.hpp"

namespace vuo {

// A message with one OK button over `parent` (may be null); `closed` follows
// its dismissal. It does not block: the window behind it goes on, and can be
// closed meanwhile.
void showMessage(GtkWindow* parent, const HostMessage& message, GtkMessageType type,
                 std::function<void()> closed = nullptr);

// A question over `parent` that waits for its answer (the window behind it
// takes nothing meanwhile); `answered` gets true for the other answer.
void askQuestion(GtkWindow* parent, const HostQuestion& question,
                 std::function<void(bool other)> answered);

}  // namespace vuo
