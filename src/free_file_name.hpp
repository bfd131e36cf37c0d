// Where a file the program saves without asking goes (the Downloads folder,
// when the chosen file could not be written): never over a file that is
// there, and never outside the folder, whatever name the document suggests.
#pragma once

#include <filesystem>
#include <string_view>

namespace vuo {

// `folder` / the suggested name without its folders, leading dots and control
// characters ("VUO" when nothing is left), with " (2)", " (3)", … before its
// extension while a file of that name is there.
std::filesystem::path freeFileIn(const std::filesystem::path& folder, std::string_view suggested);

}  // namespace vuo
