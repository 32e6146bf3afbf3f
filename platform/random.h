#pragma once
// The one shared uniform random generator, values in [0, 1). It serves the demo simulation, the
// start lights and the random draw of the field.
#include <QVector>
#include <cstdint>
#include <random>

namespace vyn {

class Random {
public:
  virtual ~Random() = default;
  virtual double next() = 0;
  virtual void seed(uint32_t value) = 0;
};

class UniformRandom final : public Random {
public:
  explicit UniformRandom(uint32_t seedValue = 5489u) : engine_(seedValue) {}
  double next() override;
  void seed(uint32_t value) override { engine_.seed(value); }

private:
  std::mt19937 engine_;
};

// Tests: hands out the given values in turn, from the start again after the last.
class SequenceRandom final : public Random {
public:
  explicit SequenceRandom(QVector<double> values) : values_(std::move(values)) {}
  double next() override;
  void seed(uint32_t) override { index_ = 0; }

private:
  QVector<double> values_;
  qsizetype index_ = 0;
};

// Seeds the shared generator from the wall clock.
void seedRandomFromClock();

}  // namespace vyn
