/*
 * Decides at start-up whether this process may go on. The application id is registered on the
 * session bus first; if another copy owns it, that copy is activated and start() returns false.
 * Otherwise the profile folders are made private and the lock inside them is tried. Trouble with
 * the bus, the privacy or the lock is printed and does not stop the program.
 */
#include "src/backends/gtk_single_instance.hpp"

#include "src/app_identity.hpp"
#include "src/backends/gtk_messages.hpp"
#include "src/backends/gtk_profile.hpp"
#include "src/host_messages.hpp"
#include "src/private_profile.hpp"

namespace vuo {

SingleInstance::~SingleInstance() {
  if (app_) g_object_unref(app_);
}

bool SingleInstance::start(std::function<void()> raise) {
  raise_ = std::move(raise);
  app_ = gtk_application_new(std::string(kAppId).c_str(), G_APPLICATION_DEFAULT_FLAGS);
  g_signal_connect(app_, "activate", G_CALLBACK(onActivate), this);
  GError* error = nullptr;
  if (!g_application_register(G_APPLICATION(app_), nullptr, &error)) {
    g_printerr("vuo: no single-instance check through the session bus: %s\n", error->message);
    g_error_free(error);
  }
  if (g_application_get_is_remote(G_APPLICATION(app_))) {
    g_application_activate(G_APPLICATION(app_));
    if (GDBusConnection* bus = g_application_get_dbus_connection(G_APPLICATION(app_))) {
      // The activation is only queued so far; the process may exit right after this, and the
      // message would be lost with it.
      g_dbus_connection_flush_sync(bus, nullptr, nullptr);
    }
    return false;
  }
  createPrivately();
  const Status privateProfile = makePrivate({profileData(), profileCache()});
  if (!privateProfile.ok()) g_printerr("vuo: %s\n", privateProfile.error().c_str());
  lock_ = std::make_unique<InstanceLock>(inFolder(profileData().c_str(), kInstanceLockFile));
  if (!lock_->failure().empty())
    g_printerr("vuo: cannot lock the profile: %s\n", lock_->failure().c_str());
  // Only a lock that another copy holds refuses the start.
  if (lock_->held() || !lock_->failure().empty()) return true;
  bool closed = false;
  // The main loop is not running yet, so the wait below turns it by hand; `closed` must outlive
  // the message.
  showMessage(nullptr, alreadyRunningMessage(), GTK_MESSAGE_INFO, [&closed] { closed = true; });
  while (!closed) gtk_main_iteration();
  return false;
}

// A second start of the program while this one runs.
void SingleInstance::onActivate(GApplication*, gpointer self) {
  auto* instance = static_cast<SingleInstance*>(self);
  if (instance->raise_) instance->raise_();
}

}  // namespace vuo
