// A measuring tool's resolution: the smallest step its reading shows (a
// scale's 1 mg, a syringe's 0.1 ml graduation), and amounts as it reads them.
#pragma once

#include <optional>

namespace vuo {

class Resolution {
 public:
  // A step of 0, negative or not finite: no tool is set.
  explicit Resolution(double step);

  bool isSet() const { return step_ > 0; }
  double step() const { return step_; }

  // The amount in reading steps. Amounts and steps are decimals the user
  // typed, or products of them, which binary fractions hold only nearly
  // (0.3 / 0.1 is 2.9999999999999996): a count within a billionth of a whole
  // or half step is taken as that step, so a multiple stays a multiple and a
  // half stays a half.
  double inSteps(double amount) const;

  // The nearest whole number of steps, halves rounded up; none without a
  // tool or a finite amount.
  std::optional<double> readingOf(double amount) const;

  // `steps` reading steps as the decimal the user would write: 3 × 0.1 is
  // 0.3, not 0.30000000000000004.
  double multiple(double steps) const;

  // The nearest multiple of the step, halves rounded up, written as
  // `multiple` writes it; none without a tool or a finite result.
  std::optional<double> nearestMultiple(double amount) const;

 private:
  double step_;
  // The step as a whole number over a power of ten (0.05 = 5 / 100), when it
  // is a decimal of at most 15 places; else 0.
  double stepNumerator_ = 0;
  double stepDenominator_ = 0;
};

}  // namespace vuo
