/*
 * Builds StoreErrors, pairing each problem with fixed words for the user and keeping the caller's
 * detail apart from them.
 */
#include "src/database/store_error.hpp"

namespace vuo::db {
namespace {

// Each phrase has to read on after "Your plans are not being saved: ", so it starts in lower case
// and has no full stop.
const char* words(StoreProblem problem) {
  switch (problem) {
    case StoreProblem::Full:
      return "the disk is full";
    case StoreProblem::ReadOnly:
      return "the folder that holds them cannot be written to";
    case StoreProblem::Damaged:
      return "the file that holds them is damaged";
    case StoreProblem::Unopenable:
      return "the file that holds them cannot be opened";
    case StoreProblem::Busy:
      return "another program is using the file that holds them";
    case StoreProblem::Newer:
      return "they were saved by a newer version of VUO, which this one must not change";
    case StoreProblem::Linked:
      return "their folder is a link to another place, which VUO does not follow";
    case StoreProblem::NotACopy:
      return "it is not a copy of this profile's plans";
    case StoreProblem::Failed:
      // Shares the return below the switch, which also covers a value outside the enum.
      break;
  }
  return "the disk reported an error";
}

}  // namespace

StoreError storeError(StoreProblem problem, std::string detail) {
  return {words(problem), problem, std::move(detail)};
}

}  // namespace vuo::db
