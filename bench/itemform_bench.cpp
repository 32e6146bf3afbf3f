// Reading and writing settings lines in the item form.
#include "common/itemform.h"

#include <benchmark/benchmark.h>

// Times a fresh ItemReader per pass, reading repeated settings lines as strings until the end.
static void BM_ItemReadLine(benchmark::State& state) {
  const QString line = QStringLiteral("3,\"COM1\",#TRUE#,0.25,\"Red\",-1,1500\r\n").repeated(64);
  for (auto _ : state) {
    vyn::ItemReader reader(line);
    while (!reader.atEnd()) benchmark::DoNotOptimize(reader.readString());
  }
  // Seven items on each of 64 lines make 448 per pass.
  state.SetItemsProcessed(state.iterations() * 64 * 7);
}
BENCHMARK(BM_ItemReadLine);

BENCHMARK_MAIN();
