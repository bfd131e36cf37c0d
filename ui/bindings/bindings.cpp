// The core's JavaScript interface: one class, wrapped for the views by
// ui/src/core/index.ts.
#include <emscripten/bind.h>

#include "core_facade.hpp"

EMSCRIPTEN_BINDINGS(vuo_core) {
  using vuo::web::CoreFacade;
  emscripten::class_<CoreFacade>("CoreFacade")
      .constructor<emscripten::val>()
      .function("plans", &CoreFacade::plans)
      .function("createNewSchedule", &CoreFacade::createNewSchedule)
      .function("loadSchedule", &CoreFacade::loadSchedule)
      .function("renameSchedule", &CoreFacade::renameSchedule)
      .function("deleteSchedule", &CoreFacade::deleteSchedule)
      .function("duplicateSchedule", &CoreFacade::duplicateSchedule)
      .function("currentScheduleId", &CoreFacade::currentScheduleId)
      .function("currentScheduleName", &CoreFacade::currentScheduleName)
      .function("setup", &CoreFacade::setup)
      .function("tableColumns", &CoreFacade::tableColumns)
      .function("summary", &CoreFacade::summary)
      .function("chartColumns", &CoreFacade::chartColumns)
      .function("canUndo", &CoreFacade::canUndo)
      .function("canRedo", &CoreFacade::canRedo)
      .function("undo", &CoreFacade::undo)
      .function("redo", &CoreFacade::redo)
      .function("setSetupField", &CoreFacade::setSetupField)
      .function("numberText", &CoreFacade::numberText)
      .function("longOrdinal", &CoreFacade::longOrdinal)
      .function("generate", &CoreFacade::generate)
      .function("confirmGenerate", &CoreFacade::confirmGenerate)
      .function("cancelGenerate", &CoreFacade::cancelGenerate)
      .function("applyJumpDose", &CoreFacade::applyJumpDose)
      .function("completeEdit", &CoreFacade::completeEdit)
      .function("pickDate", &CoreFacade::pickDate)
      .function("addRow", &CoreFacade::addRow)
      .function("deleteRow", &CoreFacade::deleteRow)
      .function("applyPercentToAllBelow", &CoreFacade::applyPercentToAllBelow)
      .function("fillDateIntervalBelow", &CoreFacade::fillDateIntervalBelow)
      .function("applyDosesPerDayToAllBelow", &CoreFacade::applyDosesPerDayToAllBelow)
      .function("dosesPerDayCount", &CoreFacade::dosesPerDayCount)
      .function("saveDiary", &CoreFacade::saveDiary)
      .function("diaryRangeLabel", &CoreFacade::diaryRangeLabel)
      .function("diaryPreviewLines", &CoreFacade::diaryPreviewLines)
      .function("revision", &CoreFacade::revision)
      .function("autosaveWanted", &CoreFacade::autosaveWanted)
      .function("autosave", &CoreFacade::autosave)
      .function("lastWriteFailed", &CoreFacade::lastWriteFailed)
      .function("takeConsoleMessages", &CoreFacade::takeConsoleMessages)
      .function("exportFile", &CoreFacade::exportFile)
      .function("readImportFile", &CoreFacade::readImportFile)
      .function("importName", &CoreFacade::importName)
      .function("completeImport", &CoreFacade::completeImport);
}
