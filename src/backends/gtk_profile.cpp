/*
 * Joins the current user's XDG data and cache folders, as GLib reports them, with the program's
 * folder name; it builds paths and creates no folder.
 */
#include "src/backends/gtk_profile.hpp"

#include <glib.h>

#include "src/app_identity.hpp"

namespace vuo {

std::string inFolder(const char* base, std::string_view folder) {
  gchar* path = g_build_filename(base, std::string(folder).c_str(), nullptr);
  std::string result(path);
  g_free(path);
  return result;
}

std::string profileData() {
  return inFolder(g_get_user_data_dir(), kProfileRoot);
}

std::string profileCache() {
  return inFolder(g_get_user_cache_dir(), kProfileRoot);
}

}  // namespace vuo
