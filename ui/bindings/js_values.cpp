/*
 * Turns a Setup into a plain JavaScript object by walking kSetupFields, so a field added to that
 * table crosses without changes here.
 */
#include "js_values.hpp"

namespace vuo::web {

val toJs(const Setup& setup) {
  val out = val::object();
  for (const SetupFieldRule& field : kSetupFields) {
    const std::string name(field.name);
    if (field.isNumber()) {
      out.set(name, setup.*field.number);
    } else if (field.flag != nullptr) {
      out.set(name, setup.*field.flag);
    } else {
      // Reached when the rule is neither number nor flag, so its text member must be set.
      out.set(name, setup.*field.text);
    }
  }
  return out;
}

}  // namespace vuo::web
