// Windows-1252 text to and from the program's strings: every settings, racer and result file goes
// through these on its way in or out.
#include "common/ansi.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// A damaged file: bytes of every value in random order, the five bytes the code page leaves
// undefined among them (about one byte in fifty).
QByteArray randomBytes(qsizetype size) {
  std::mt19937 gen(961);
  std::uniform_int_distribution<int> byte(0, 255);
  QByteArray out(size, '\0');
  for (char& c : out) c = char(byte(gen));
  return out;
}

// A racer list as the program writes it: names with accents and typographic quotes, CR LF.
QByteArray nameList(qsizetype size) {
  const QByteArray names[] = {"Jos\xe9 Mart\xednez\r\n", "M\xfcller, Ren\xe9\r\n", "\x93The Flash\x94 O'Brien\r\n",
                              "Bj\xf6rn \xc5str\xf6m\r\n", "Fran\xe7ois L\xe9ger\r\n", "Zo\xeb \x8aimi\x9f\r\n"};
  QByteArray out;
  out.reserve(size);
  for (int i = 0; out.size() < size; ++i) out += names[i % 6];
  return out;
}

constexpr qsizetype kTenMegabytes = 10 * 1000 * 1000;

void BM_DecodeDamagedFile(benchmark::State& state) {
  const QByteArray bytes = randomBytes(kTenMegabytes);
  for (auto _ : state) benchmark::DoNotOptimize(vyn::fromAnsi(bytes));
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeDamagedFile)->Unit(benchmark::kMillisecond);

void BM_DecodeNameList(benchmark::State& state) {
  const QByteArray bytes = nameList(kTenMegabytes);
  for (auto _ : state) benchmark::DoNotOptimize(vyn::fromAnsi(bytes));
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeNameList)->Unit(benchmark::kMillisecond);

void BM_EncodeNameList(benchmark::State& state) {
  const QString text = vyn::fromAnsi(nameList(kTenMegabytes));
  for (auto _ : state) benchmark::DoNotOptimize(vyn::toAnsi(text));
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_EncodeNameList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
