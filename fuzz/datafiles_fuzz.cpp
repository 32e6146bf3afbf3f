// The summary and lap data files of File > Open on any bytes: whatever a file holds, the rows read
// fit the grid they go to (at most ten summary rows of 13 cells, at most the lap grid's rows of a
// cell per lane and the lap column), no cell holds what no cell of the program holds, and putting
// them into their grids stays within the grids.
#include "common/apperror.h"
#include "model/gridmodel.h"
#include "results/datafiles.h"
#include "settings/filedamage.h"

#include <cstdint>
#include <cstdlib>

namespace {
void requireCells(const vyn::datafiles::DataFile& f, size_t mostRows, qsizetype cols) {
  if (f.rows.size() > mostRows) std::abort();
  if (vyn::holdsControlCharacter(f.title)) std::abort();
  for (const QStringList& row : f.rows) {
    if (row.size() != cols) std::abort();
    for (const QString& cell : row) {
      if (!vyn::isReadableName(cell)) std::abort();
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vyn::datafiles;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  try {
    const DataFile summary = ParseSummaryDataFile(bytes);
    if (validLanes(summary.lanes)) {
      requireCells(summary, kSummaryRows, kSummaryCols);
      vyn::GridModel grid(10, kSummaryCols);
      ApplySummary(summary, grid);
    }
  } catch (const vyn::AppError&) {
  }
  try {
    const DataFile laps = ParseLapDataFile(bytes);
    if (validLanes(laps.lanes)) {
      requireCells(laps, kMostLapRows, laps.lanes + 1);
      vyn::GridModel grid(12, 9);
      ApplyLaps(laps, grid);
      if (grid.rows() > kMostLapRows) std::abort();
    }
  } catch (const vyn::AppError&) {
  }
  return 0;
}
