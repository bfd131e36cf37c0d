// File names the document suggests, made plain before the host uses them:
// where a file the program saves without asking goes (the Downloads folder,
// when the chosen file could not be written), never over a file that is
// there, and the name a print to a file is offered under; never outside the
// folder, whatever name the document suggests.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vuo {

// The suggested name without its folders, leading dots and control
// characters, at most 200 bytes (cut before its extension, at a character's
// start); "VUO" when nothing is left.
std::string plainFileName(std::string_view suggested);

// `folder` / the plain file name, with " (2)", " (3)", … before its
// extension while a file of that name is there.
std::filesystem::path freeFileIn(const std::filesystem::path& folder, std::string_view suggested);

}  // namespace vuo
