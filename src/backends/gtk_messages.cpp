/*
 * Shows a modal message with an OK button and returns without waiting for the answer; `closed`
 * runs later, from the main loop, once the user responds.
 */
#include "src/backends/gtk_messages.hpp"

#include <memory>
#include <string>

#include "src/app_identity.hpp"

namespace vuo {

void showMessage(GtkWindow* parent, const HostMessage& message, GtkMessageType type,
                 std::function<void()> closed) {
  // The texts go in through "%s", so a percent sign in a message is shown as it stands.
  GtkWidget* dialog = gtk_message_dialog_new(
      parent, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), type,
      GTK_BUTTONS_OK, "%s", message.primary.c_str());
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s",
                                           message.secondary.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), std::string(kProductName).c_str());
  g_signal_connect(
      dialog, "response", G_CALLBACK(+[](GtkDialog* dialog, int, gpointer data) {
        // Takes back the heap copy made at connection and frees it after the call.
        std::unique_ptr<std::function<void()>> closed(static_cast<std::function<void()>*>(data));
        gtk_widget_destroy(GTK_WIDGET(dialog));
        if (*closed) (*closed)();
      }),
      new std::function<void()>(std::move(closed)));
  gtk_window_present(GTK_WINDOW(dialog));
}

}  // namespace vuo
