/*
 * Keeps plans as one JSON object under a single key, with a copy of each record's escaped text in
 * memory. Reading the listings fills that copy, and it must come before reads of single records
 * and before writes, which compose the new entry from it. A write changes the copy only after the
 * store has taken the entry, so both stay in step when it is refused.
 */
#include "plan_map_storage.hpp"

#include <algorithm>
#include <unordered_map>

#include "engine/json_text.hpp"
#include "plan_listing.hpp"

namespace vuo {
namespace {

bool contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string asciiText(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  appendAsciiJson(out, json);
  return out;
}

}  // namespace

std::optional<std::vector<StoredPlan>> readPlanMap(std::string_view text) {
  const std::optional<Json> map = parseJson(text);
  if (!map || !map->is_object()) return std::nullopt;
  std::vector<StoredPlan> plans;
  plans.reserve(map->size());
  for (const auto& [id, record] : map->items())
    plans.push_back({listingOf(id, record), jsonText(record)});
  return plans;
}

std::vector<PlanListing> PlanMapStorage::readListings() {
  records_.clear();
  std::vector<PlanListing> listings;
  const std::optional<std::string> text = values_.get(kPlanStoreKey);
  // No entry, or an empty one, means no plans yet; only text that fails to read as a map is held
  // for setting aside.
  if (!text || text->empty()) return listings;
  std::optional<std::vector<StoredPlan>> plans = readPlanMap(*text);
  if (!plans) {
    unreadable_ = *text;
    return listings;
  }
  for (StoredPlan& plan : *plans) {
    listings.push_back(plan);
    records_.emplace_back(plan.id, asciiText(plan.record));
  }
  return listings;
}

std::optional<std::string> PlanMapStorage::readRecord(const std::string& id) {
  for (const auto& [known, text] : records_) {
    if (known == id) return text;
  }
  return std::nullopt;
}

bool PlanMapStorage::writePlans(const PlanWrite& write) {
  std::unordered_map<std::string, std::string> put;
  // When a write names an id twice, the later record wins.
  for (const StoredPlan& plan : write.records) put[plan.id] = asciiText(plan.record);
  const auto kept = [&](const std::string& id) { return !contains(write.removed, id); };
  std::vector<std::string> added;
  for (const StoredPlan& plan : write.records) {
    const bool known = std::any_of(records_.begin(), records_.end(),
                                   [&](const auto& record) { return record.first == plan.id; });
    // New ids follow the known ones, in the order of the write and once each. An id that is also
    // being removed is left out, so removal wins.
    if (!known && kept(plan.id) && !contains(added, plan.id)) added.push_back(plan.id);
  }

  // The entry as it will be, composed before anything changes: a refused
  // write leaves the records as they were.
  std::string entry;
  // Several megabytes when plans are long: grown once, not by doubling.
  entry.reserve(lastSize_ + lastSize_ / 8 + 4096);
  entry += '{';
  const auto append = [&](const std::string& id, const std::string& text) {
    if (entry.size() > 1) entry += ',';
    appendJsonString(entry, id, JsonEscaping::Ascii);
    entry += ':';
    entry += text;
  };
  // Known records keep their places: with a, b and c stored, a write that removes b and puts c and
  // d gives a as it was, the new c, then d.
  for (const auto& [id, text] : records_) {
    const auto changed = put.find(id);
    if (kept(id)) append(id, changed == put.end() ? text : changed->second);
  }
  for (const std::string& id : added) append(id, put.at(id));
  entry += '}';
  // An entry that did not read as a plan map is kept before it is
  // replaced; if that fails, it is not replaced either.
  if (!setAsideUnreadable() || !values_.set(kPlanStoreKey, entry)) return false;
  lastSize_ = entry.size();

  // From here on the store holds the new entry, and the copy in memory is brought to the same
  // records in the same order. The texts can be moved out of `put` because `entry` is already
  // composed.
  std::erase_if(records_, [&](const auto& record) { return !kept(record.first); });
  for (auto& [id, text] : records_) {
    if (const auto changed = put.find(id); changed != put.end()) text = std::move(changed->second);
  }
  for (const std::string& id : added) records_.emplace_back(id, std::move(put.at(id)));
  return true;
}

bool PlanMapStorage::setAsideUnreadable() {
  if (!unreadable_) return true;
  std::string key = kUnreadableStoreKey;
  // Looks for a free key so that an entry set aside earlier is not overwritten: with the plain key
  // and "_2" taken, the text goes to "_3".
  for (int n = 2; values_.get(key).has_value(); ++n) {
    key = kUnreadableStoreKey;
    key += '_';
    key += std::to_string(n);
  }
  if (!values_.set(key, *unreadable_)) return false;
  // Forgotten only once it is stored, so a failed attempt is repeated by the next write and a
  // successful one is not.
  unreadable_.reset();
  return true;
}

}  // namespace vuo
