#include "src/backends/gtk_messages.hpp"

#include <memory>
#include <string>

#include "src/app_identity.hpp"

namespace vuo {

namespace {

constexpr int kOtherAnswer = 1;

// A message box over `parent` whose response `answered` gets, once.
void showDialog(GtkWindow* parent, GtkDialogFlags flags, const HostMessage& message,
                GtkMessageType type, GtkButtonsType buttons,
                std::function<void(GtkDialog*)> prepare, std::function<void(int)> answered) {
  GtkWidget* dialog =
      gtk_message_dialog_new(parent, GtkDialogFlags(flags | GTK_DIALOG_DESTROY_WITH_PARENT), type,
                             buttons, "%s", message.primary.c_str());
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s",
                                           message.secondary.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), std::string(kProductName).c_str());
  if (prepare) prepare(GTK_DIALOG(dialog));
  g_signal_connect(dialog, "response",
                   G_CALLBACK(+[](GtkDialog* dialog, int response, gpointer data) {
                     std::unique_ptr<std::function<void(int)>> answered(
                         static_cast<std::function<void(int)>*>(data));
                     gtk_widget_destroy(GTK_WIDGET(dialog));
                     if (*answered) (*answered)(response);
                   }),
                   new std::function<void(int)>(std::move(answered)));
  gtk_window_present(GTK_WINDOW(dialog));
}

}  // namespace

// Not modal: a modal box would hold back the window manager's close of the
// window behind it (GTK drops it while the box has the grab).
void showMessage(GtkWindow* parent, const HostMessage& message, GtkMessageType type,
                 std::function<void()> closed) {
  showDialog(parent, GtkDialogFlags(0), message, type, GTK_BUTTONS_OK, nullptr,
             [closed = std::move(closed)](int) {
               if (closed) closed();
             });
}

void askQuestion(GtkWindow* parent, const HostQuestion& question,
                 std::function<void(bool other)> answered) {
  showDialog(
      parent, GTK_DIALOG_MODAL, question.message, GTK_MESSAGE_WARNING, GTK_BUTTONS_NONE,
      [&question](GtkDialog* dialog) {
        // Alt and the first letter choose an answer.
        gtk_dialog_add_button(dialog, ("_" + question.otherAnswer).c_str(), kOtherAnswer);
        gtk_dialog_add_button(dialog, ("_" + question.safeAnswer).c_str(), GTK_RESPONSE_CANCEL);
        gtk_dialog_set_default_response(dialog, GTK_RESPONSE_CANCEL);
      },
      [answered = std::move(answered)](int response) { answered(response == kOtherAnswer); });
}

}  // namespace vuo
