// The random port: uniformly distributed fractions in [0, 1).
#pragma once

namespace vuo {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual double nextFraction() = 0;
};

}  // namespace vuo
