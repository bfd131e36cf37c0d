// One program per user and profile: two would each hold their own copy of
// the plans. On a session bus the application id finds a running copy,
// which is raised; without one (or when a copy of another session runs) the
// lock in the profile folder is the guard.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>

#include "src/database/instance_lock.hpp"

namespace vuo {

class SingleInstance {
 public:
  SingleInstance() = default;
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this program is the one: it holds the profile, made private.
  // False when another copy runs: it was raised, or the user told to use it.
  // `raise` is called when a later start asks this one to show itself.
  bool start(std::function<void()> raise);
  GtkApplication* application() const { return app_; }

 private:
  static void onActivate(GApplication*, gpointer self);

  GtkApplication* app_ = nullptr;
  std::unique_ptr<InstanceLock> lock_;
  std::function<void()> raise_;
};

}  // namespace vuo
