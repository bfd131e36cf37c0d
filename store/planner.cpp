#include "planner.hpp"

#include <algorithm>

#include "calendar_file.hpp"
#include "engine/amount_text.hpp"
#include "engine/date_format.hpp"
#include "engine/date_reading.hpp"
#include "engine/derived.hpp"
#include "engine/diary.hpp"
#include "engine/file_text.hpp"
#include "engine/js_text.hpp"
#include "engine/measuring_texts.hpp"
#include "engine/number_format.hpp"
#include "engine/plan_standing.hpp"
#include "engine/schedule.hpp"
#include "engine/setup_entry.hpp"
#include "engine/shown_values.hpp"
#include "exchange_file.hpp"
#include "exchange_reader.hpp"

namespace vuo {
namespace {

// The measured amount as the table shows it beside the amount ("≈ 9 mg").
std::string measuredText(const std::string& shownAmount, const std::optional<double>& measured,
                         const char* unit) {
  const std::optional<std::string> figure = measuredFigure(shownAmount, measured);
  return figure ? "\u2248 " + *figure + " " + unit : std::string();
}

// The first step the tool finds too fine, with their count; none when the
// tool is not in use or finds none.
std::optional<TooFineSteps> tooFineSteps(bool inUse, double count,
                                         const std::vector<ProcessedRow>& rows,
                                         std::optional<StepCheck> ProcessedRow::*check,
                                         std::string_view tool) {
  if (!inUse || count == 0) return std::nullopt;
  const auto first = std::find_if(rows.begin(), rows.end(), [&](const ProcessedRow& row) {
    return (row.*check).has_value() && row.*check != StepCheck::Ok;
  });
  return TooFineSteps{tooFineText(count, tool), static_cast<double>(first - rows.begin())};
}

// Why a step's pace is marked: its cut per 14 days against the guidance.
std::string paceNote(const ProcessedRow& row) {
  if (!row.pacePer14Days || row.paceCheck == PaceCheck::Ok) return "";
  const std::string pace = fixedText(*row.pacePer14Days, 1) + "% per 14 days";
  if (row.paceCheck == PaceCheck::VeryFast) {
    return pace + ": very fast. Guidance advises typically no more than 25% every 2 weeks.";
  }
  return pace + ": fast. Guidance advises starting with 5 to 10% every 2 to 4 weeks.";
}

// Shown when Generate meets a start date that names no day (a cleared
// picker, or a file's unchecked text).
constexpr const char* kNoStartDateMessage =
    "Please choose a valid start date before generating the schedule.";

}  // namespace

Planner::Planner(Storage& storage, const Clock& clock, const Locale& locale, RandomSource& random)
    : clock_(clock), locale_(locale), session_(storage, clock, random) {
  session_.start();
}

std::vector<PlanCard> Planner::plans() const {
  return session_.planList();
}

void Planner::createNewSchedule(const std::string& name) {
  forgetFlows();
  session_.createNewSchedule(name.empty() ? kUntitledPlanName : name);
}

void Planner::loadSchedule(const std::string& id) {
  forgetFlows();
  session_.loadSchedule(id);
}

void Planner::renameSchedule(const std::string& id, const std::string& text) {
  session_.renameSchedule(id, text);
}

void Planner::deleteSchedule(const std::string& id) {
  if (session_.currentScheduleId() == id) forgetFlows();
  session_.deleteSchedule(id);
}

void Planner::duplicateSchedule(const std::string& id) {
  session_.duplicateSchedule(id);
}

std::optional<std::string> Planner::currentScheduleId() const {
  return session_.currentScheduleId();
}

std::string Planner::currentScheduleName() const {
  return session_.currentScheduleName();
}

Setup Planner::setup() const {
  return session_.setup();
}

std::vector<ProcessedRow> Planner::processed() const {
  return processedRows(session_.setup(), session_.rows());
}

std::vector<TableRow> Planner::tableRows() const {
  const Setup& setup = session_.setup();
  const std::vector<ProcessedRow> rows = processed();
  const std::vector<ShownRow> shown = shownRows(rows, setup.dateFormat);
  const bool scale = scaleInUse(setup);
  const bool syringe = syringeInUse(setup);
  // The notes name what would measure every step: the plan's suggestions.
  const std::optional<ScheduleStats> plan =
      scale || syringe ? stats(setup, rows) : std::optional<ScheduleStats>();
  std::vector<TableRow> out;
  out.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ProcessedRow& r = rows[i];
    const ShownRow& s = shown[i];
    const bool noted = plan && i > 0;
    out.push_back(TableRow{
        .position = static_cast<double>(i),
        .id = r.id,
        .isInitial = r.isInitial,
        .date = formatDateForInput(r.date),
        .dateText = s.date,
        .dayName = s.dayName,
        .dosesPerDay = r.dosesPerDay,
        .reductionPercent = r.reductionPercent,
        .comment = r.comment,
        .commentText = stripBidiControls(r.comment),
        .diaryText = r.diaryText.value_or(""),
        .hasDiary = hasDiary(r),
        .percentOfOriginal = r.percentOfOriginal,
        .atJumpDose = r.atJumpDose,
        .daysFromPrev = r.daysFromPrev,
        .cutText = s.cut,
        .doseText = s.dose,
        .dosesPerDayText = s.dosesPerDay,
        .dosePerServingText = s.dosePerServing,
        .pillWeightText = s.pillWeight,
        .pillPerServingText = s.pillPerServing,
        .liquidMlText = s.liquidMl,
        .liquidRemoveText = s.liquidRemove,
        .liquidPerDoseText = s.liquidPerDose,
        .percentLeftText = s.percentLeft,
        .dryCheck = scale ? r.dryCheck : std::nullopt,
        .liquidCheck = syringe ? r.liquidCheck : std::nullopt,
        .pillPerServingMeasuredText =
            scale ? measuredText(s.pillPerServing, r.pillPerServingMeasured, "mg") : "",
        .liquidRemoveMeasuredText =
            syringe ? measuredText(s.liquidRemove, r.liquidRemoveMeasured, "ml") : "",
        .dryCheckNote = scale && noted ? dryStepNote(rows[i - 1], r, setup, *plan) : "",
        .liquidCheckNote = syringe && noted ? liquidStepNote(rows[i - 1], r, setup, *plan) : "",
        .paceCheck = r.paceCheck,
        .paceNote = paceNote(r),
        .drawsText = setup.useLiquidMethod && r.draws
                         ? numberText(*r.draws) + (*r.draws == 1 ? " draw of " : " draws of ") +
                               numberText(setup.syringeSizeMl) + " ml"
                         : "",
        .tooManyDraws = setup.useLiquidMethod && r.tooManyDraws,
    });
  }
  return out;
}

std::optional<Summary> Planner::summary() const {
  const Setup& setup = session_.setup();
  const std::vector<ProcessedRow> rows = processed();
  const std::optional<ScheduleStats> s = stats(setup, rows);
  if (!s) return std::nullopt;
  ShownSummary shown = shownSummary(*s, setup.dateFormat);
  Summary out;
  out.totalSteps = std::move(shown.steps);
  out.totalWeeks = std::move(shown.weeks);
  out.totalMonths = std::move(shown.months);
  out.endDateText = std::move(shown.endDate);
  const bool scale = scaleInUse(setup);
  const bool syringe = syringeInUse(setup);
  out.scale = tooFineSteps(scale, s->dryCoarseSteps + s->dryNoneSteps, rows,
                           &ProcessedRow::dryCheck, "scale");
  out.syringe = tooFineSteps(syringe, s->liquidCoarseSteps + s->liquidNoneSteps, rows,
                             &ProcessedRow::liquidCheck, "syringe");
  if ((scale || syringe) && !out.scale && !out.syringe) {
    out.measurableText = std::string(kEveryStepMeasurable);
  }
  const double fast = s->fastSteps + s->veryFastSteps;
  if (fast > 0) {
    const auto first = std::find_if(rows.begin(), rows.end(), [](const ProcessedRow& row) {
      return row.paceCheck && row.paceCheck != PaceCheck::Ok;
    });
    out.pace = TooFineSteps{
        numberText(fast) + (fast == 1 ? " step" : " steps") + " faster than 10% per 14 days",
        static_cast<double>(first - rows.begin())};
  }
  if (scale) out.toolNotes.push_back(scaleNote(setup, *s));
  if (syringe) out.toolNotes.push_back(syringeNote(setup, *s));
  return out;
}

std::vector<ChartPointView> Planner::chartPoints() const {
  const std::vector<ProcessedRow> rows = processed();
  const std::string& format = session_.setup().dateFormat;
  std::vector<double> doses;
  for (const ProcessedRow& row : rows) doses.push_back(row.dose);
  const std::vector<std::string> doseTexts = amountColumn(doses, 2);
  std::vector<ChartPointView> out;
  for (const ChartPoint& p : chartData(rows, clock_)) {
    out.push_back({p.id, p.dose, doseTexts[out.size()], p.date.has_value(), p.dateValue,
                   shownDate(p.date, format)});
  }
  return out;
}

bool Planner::canUndo() const {
  return session_.history().canUndo();
}

bool Planner::canRedo() const {
  return session_.history().canRedo();
}

void Planner::undo() {
  session_.undo();
}

void Planner::redo() {
  session_.redo();
}

std::string Planner::setSetupField(const SetupFieldRule& field, const std::string& entry) {
  if (field.kind == SetupFieldKind::IsoDate) return setStartDate(field, entry);
  std::optional<Setup> next = applySetupEntry(session_.setup(), field, entry);
  if (!next) return "";
  session_.updateSetup(std::move(*next));
  return field.isNumber() ? entryNote(entry, field.fallback) : "";
}

// Typed in any form the date reader takes; emptied, the date is cleared (as
// the picker's clear does) and Generate asks for one.
std::string Planner::setStartDate(const SetupFieldRule& field, const std::string& entry) {
  Setup next = session_.setup();
  if (trimJs(entry).empty()) {
    next.*field.text = "";
  } else {
    const MaybeDay day = parseDateFlexible(entry, next.dateFormat, locale_.languageTag());
    if (!day) return notADateNote(exampleDay(readIsoText(next.*field.text)), next.dateFormat);
    next.*field.text = formatDateForInput(day);
  }
  session_.updateSetup(std::move(next));
  return "";
}

CalendarDay Planner::exampleDay(const MaybeDay& day) const {
  return day.value_or(clock_.today());
}

std::string Planner::numberText(double value) const {
  return vuo::numberText(value);
}

std::string Planner::longOrdinal(const std::string& isoDate) const {
  return formatDateLongOrdinal(isoDate);
}

std::vector<DateFormatOption> Planner::dateFormats() const {
  std::vector<DateFormatOption> out;
  for (const DateFormat& format : DATE_FORMATS) {
    out.push_back({std::string(format.key), std::string(format.label)});
  }
  return out;
}

GenerateOutcome Planner::generate() {
  std::optional<Rows> rows = generateRows(session_.setup());
  if (!rows) return {GenerateResult::Refused, kNoStartDateMessage};
  if (session_.rows().empty()) {
    session_.updateState(session_.setup(), std::move(*rows));
    return {GenerateResult::Applied, ""};
  }
  stagedRows_ = std::move(rows);
  return {GenerateResult::Confirm, ""};
}

void Planner::confirmGenerate() {
  std::optional<Rows> staged = std::move(stagedRows_);
  stagedRows_.reset();
  if (staged && !staged->empty()) session_.updateState(session_.setup(), std::move(*staged));
}

void Planner::cancelGenerate() {
  stagedRows_.reset();
}

std::string Planner::applyJumpDose(const std::string& fieldText) {
  auto result = applyJumpDoseToSchedule(session_.setup(), session_.rows(), fieldText);
  if (!result) return "";
  session_.updateState(std::move(result->first), std::move(result->second));
  return entryNote(fieldText, setupFieldNamed("jumpDose")->fallback);
}

void Planner::completeEdit(double rowId, EditField field, const std::string& entry) {
  apply(vuo::completeEdit(session_.setup(), session_.rows(), rowId, field, entry));
}

std::optional<std::string> Planner::setRowDate(double rowId, const std::string& text) {
  const Rows& rows = session_.rows();
  const auto row =
      std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.id == rowId; });
  if (row == rows.end() || row->isInitial) return std::nullopt;
  const std::string& format = session_.setup().dateFormat;
  const MaybeDay day = parseDateFlexible(text, format, locale_.languageTag());
  if (!day) return notADateNote(exampleDay(row->date), format);
  DateEdit edit = changeDate(rows, rowId, *day);
  apply(std::move(edit.rows));
  if (!edit.refusal) return std::nullopt;
  return std::string(dateRefusalMessage(*edit.refusal));
}

void Planner::addRow() {
  apply(vuo::addRow(session_.setup(), session_.rows()));
}

void Planner::deleteRow(double rowId) {
  apply(vuo::deleteRow(session_.setup(), session_.rows(), rowId));
}

void Planner::applyPercentToAllBelow(int position) {
  if (const auto at = rowAt(position)) {
    apply(vuo::applyPercentToAllBelow(session_.setup(), session_.rows(), *at));
  }
}

std::vector<double> Planner::fillDateIntervals() const {
  return {std::begin(kFillDateIntervals), std::end(kFillDateIntervals)};
}

void Planner::fillDateIntervalBelow(int position, double days) {
  if (const auto at = rowAt(position)) {
    apply(vuo::fillDateIntervalBelow(session_.setup(), session_.rows(), *at, days));
  }
}

double Planner::dosesPerDayCount(int position) const {
  const auto at = rowAt(position);
  return at ? vuo::dosesPerDayCount(session_.rows()[*at]) : 1;
}

void Planner::applyDosesPerDayToAllBelow(int position) {
  if (const auto at = rowAt(position)) {
    apply(vuo::applyDosesPerDayToAllBelow(session_.setup(), session_.rows(), *at));
  }
}

void Planner::saveDiary(int position, const std::string& text) {
  if (const auto at = rowAt(position)) {
    session_.updateState(session_.setup(), withDiaryText(session_.rows(), *at, text));
  }
}

std::string Planner::diaryRangeLabel(int position) const {
  if (position < 0) return "Diary";
  return getDiaryRangeLabel(session_.rows(), static_cast<std::size_t>(position),
                            session_.setup().dateFormat);
}

std::vector<std::string> Planner::diaryPreviewLines(int position, int limit) const {
  const auto at = rowAt(position);
  if (!at || limit <= 0) return {};
  return vuo::diaryPreviewLines(session_.rows()[*at].diaryText.value_or(""),
                                static_cast<std::size_t>(limit));
}

double Planner::revision() const {
  return static_cast<double>(session_.revision());
}

bool Planner::autosaveWanted() const {
  return session_.autosaveWanted();
}

void Planner::autosave() {
  session_.autosave();
}

bool Planner::lastWriteFailed() const {
  return session_.lastWriteFailed();
}

std::vector<std::string> Planner::takeConsoleMessages() {
  return session_.takeConsoleMessages();
}

ExportedFile Planner::exportFile() const {
  const std::string& name = session_.currentScheduleName();
  return {exportVUO(name, session_.setup(), session_.rows(), session_.checkIns()),
          exportFileName(name, clock_.now(), clock_, ".vuo")};
}

bool Planner::readImportFile(const FileContent& file, const std::string& fileName) {
  std::optional<PlanState> plan = parseVUOFile(decodeFileBytes(file.bytes), clock_, locale_);
  if (!plan) return false;
  importData_ = std::move(plan);
  importName_ = cleanedFileName(fileName);
  return true;
}

std::string Planner::importName() const {
  return importName_;
}

void Planner::completeImport(ImportMode mode) {
  if (!importData_) return;
  if (!session_.currentScheduleId()) mode = ImportMode::CreateNew;
  if (mode == ImportMode::CreateNew) forgetFlows();
  session_.completeImport(mode, *importData_, importName_);
  importData_.reset();
}

ExportedFile Planner::calendarFile(const std::string& reminder) const {
  const std::string& name = session_.currentScheduleName();
  CalendarOptions options;
  options.planId = session_.currentScheduleId().value_or("plan");
  options.reminder = readReminderTime(reminder);
  return {calendarText(name, session_.setup(), session_.rows(), options, clock_),
          exportFileName(name, clock_.now(), clock_, ".ics")};
}

namespace {

TaperMethod methodOf(const Setup& setup) {
  if (setup.showDryTaper && setup.useLiquidMethod) return TaperMethod::DryAndLiquid;
  if (setup.showDryTaper) return TaperMethod::Dry;
  if (setup.useLiquidMethod) return TaperMethod::Liquid;
  return TaperMethod::Neither;
}

// The decimals of the table's columns: daily amounts, pill weights, ml, cuts.
constexpr int kDoseDecimals = 2;
constexpr int kPillDecimals = 0;
constexpr int kLiquidDecimals = 2;
constexpr int kPercentDecimals = 1;

}  // namespace

PrescriberSummary Planner::prescriberSummary() const {
  const Setup& setup = session_.setup();
  const Rows& rows = session_.rows();
  const std::string& format = setup.dateFormat;
  const std::vector<ProcessedRow> processedRows = processed();
  const std::vector<ShownRow> shown = shownRows(processedRows, format);
  const auto step = [&](std::size_t at) {
    return SummaryStep{rows[at].id, rows[at].isInitial, shown[at].date, shown[at].dose,
                       shown[at].cut};
  };
  const auto steps = [&](const std::vector<std::size_t>& positions) {
    std::vector<SummaryStep> out;
    for (const std::size_t at : positions) out.push_back(step(at));
    return out;
  };

  const CalendarDay today = clock_.today();
  const PlanStanding standing = planStanding(rows, today, 3);
  const HoldsAndIncreases changes = holdsAndIncreases(rows);
  const std::optional<double> rate = currentMonthlyRate(rows, standing, setup);
  const std::optional<ScheduleStats> totals = stats(setup, processedRows);

  PrescriberSummary out;
  out.planName = session_.currentScheduleName();
  out.todayText = formatDateDisplay(today, format);
  out.startingAmountText = amountText(setup.initialActiveDose, kDoseDecimals);
  out.method = methodOf(setup);
  out.pillWeightText = amountText(setup.initialPillWeight, kPillDecimals);
  out.liquidVolumeText = amountText(setup.initialLiquidMl, kLiquidDecimals);
  out.dosesPerDay = setup.initialDosesPerDay;
  out.cutText = amountText(setup.defaultRate, kPercentDecimals);
  out.intervalDays = setup.defaultInterval;
  out.monthlyRateText = rate ? amountText(*rate, kPercentDecimals) : "";
  out.holds = steps(changes.holds);
  out.increases = steps(changes.increases);
  if (standing.current) out.currentStep = step(*standing.current);
  out.nextSteps = steps(standing.next);
  if (totals) {
    ShownSummary shownTotals = shownSummary(*totals, format);
    out.endDateText = std::move(shownTotals.endDate);
    out.totalSteps = std::move(shownTotals.steps);
    out.totalWeeks = std::move(shownTotals.weeks);
  }
  return out;
}

void Planner::apply(std::optional<Rows> rows) {
  if (rows) session_.updateState(session_.setup(), std::move(*rows));
}

std::optional<std::size_t> Planner::rowAt(int position) const {
  if (position < 0 || static_cast<std::size_t>(position) >= session_.rows().size()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(position);
}

void Planner::forgetFlows() {
  stagedRows_.reset();
}

}  // namespace vuo
