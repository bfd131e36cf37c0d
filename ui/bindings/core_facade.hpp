// The core as one object for the interface document: the plan session plus
// the short-lived steps of the views' flows (a generated schedule waiting for
// confirmation, the date picker's pending days, a file read for import).
// Values cross to JavaScript as plain objects; the schedule table as columns.
#pragma once

#include <map>
#include <optional>
#include <string>

#include <emscripten/val.h>

#include "engine/ports/system_ports.hpp"
#include "js_storage.hpp"
#include "store/plan_session.hpp"

namespace vuo::web {

class CoreFacade {
 public:
  explicit CoreFacade(emscripten::val storage);

  // Plan list
  emscripten::val plans() const;
  void createNewSchedule(const std::string& name);
  void loadSchedule(const std::string& id);
  void renameSchedule(const std::string& id, const std::string& text);
  void deleteSchedule(const std::string& id);
  void duplicateSchedule(const std::string& id);

  // The open plan
  emscripten::val currentScheduleId() const;
  std::string currentScheduleName() const;
  emscripten::val setup() const;
  emscripten::val tableColumns() const;
  emscripten::val summary() const;
  emscripten::val chartColumns() const;
  bool canUndo() const;
  bool canRedo() const;
  void undo();
  void redo();

  // Setup panel
  void setSetupField(const std::string& field, const std::string& entry);
  std::string numberText(double value) const;
  std::string longOrdinal(const std::string& isoDate) const;
  emscripten::val dateFormats() const;
  emscripten::val generate();
  void confirmGenerate();
  void cancelGenerate();
  void applyJumpDose(const std::string& fieldText);

  // Schedule table
  void completeEdit(double rowId, const std::string& field, const std::string& entry);
  emscripten::val pickDate(double rowId, const std::string& event, const std::string& value);
  void addRow();
  void deleteRow(double rowId);
  void applyPercentToAllBelow(int position, double percent);
  void fillDateIntervalBelow(int position, double days);
  void applyDosesPerDayToAllBelow(int position, double count);
  double dosesPerDayCount(int position) const;

  // Diary
  void saveDiary(int position, const std::string& text);
  std::string diaryRangeLabel(int position) const;
  emscripten::val diaryPreviewLines(int position, int limit) const;

  // Saving
  double revision() const;
  bool autosaveWanted() const;
  void autosave();
  bool lastWriteFailed() const;
  emscripten::val takeConsoleMessages();

  // Exchange file
  emscripten::val exportFile() const;
  bool readImportFile(const std::string& text, const std::string& fileName);
  std::string importName() const;
  void completeImport(const std::string& mode);

 private:
  void apply(const std::optional<Rows>& rows);
  std::optional<std::size_t> validPosition(int position) const;

  JsStorage storage_;
  SystemClock clock_;
  SystemLocale locale_;
  SystemRandom random_;
  PlanSession session_;

  std::optional<Rows> stagedRows_;
  std::map<double, CalendarDay> pendingDates_;
  std::optional<PlanState> importData_;
  std::string importName_;
};

}  // namespace vuo::web
