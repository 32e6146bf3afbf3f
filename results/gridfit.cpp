#include "results/gridfit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vyn::gridfit {

namespace {

std::vector<int> needsAt(size_t cols, double size, const ColumnNeed& need) {
  std::vector<int> out(cols);
  for (size_t c = 0; c < cols; ++c) out[c] = std::max(0, need(int(c), size));
  return out;
}

long long sum(const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0LL); }

// Each column its need or its given width scaled by k, whichever is more.
std::vector<int> scaled(const std::vector<int>& given, const std::vector<int>& needs, double k) {
  std::vector<int> out(given.size());
  for (size_t c = 0; c < given.size(); ++c) out[c] = std::max(needs[c], int(std::floor(double(given[c]) * k)));
  return out;
}

}  // namespace

Fit ShrinkToFit(const std::vector<int>& given, int room, double wantedSize, double minSize, const ColumnNeed& need) {
  Fit fit;
  const size_t cols = given.size();
  double size = std::max(wantedSize, minSize);
  std::vector<int> needs = needsAt(cols, size, need);
  if (sum(needs) > room) {
    // The largest step above minSize that fits (a text is narrower at a smaller size), found by
    // halving the steps between minSize and the wanted size.
    int lo = 0;  // minSize: taken even when it does not fit
    int hi = int(std::floor((size - minSize) / kSizeStep));  // does not fit
    std::vector<int> loNeeds = needsAt(cols, minSize, need);
    while (hi - lo > 1) {
      const int mid = (lo + hi) / 2;
      std::vector<int> midNeeds = needsAt(cols, minSize + mid * kSizeStep, need);
      if (sum(midNeeds) <= room) {
        lo = mid;
        loNeeds = std::move(midNeeds);
      } else {
        hi = mid;
      }
    }
    size = minSize + lo * kSizeStep;
    needs = std::move(loNeeds);
  }
  fit.fontSize = size;
  std::vector<int> widths = scaled(given, needs, 1.0);
  if (sum(widths) > room && sum(needs) <= room) {
    // The largest share k of the given widths that fits beside the needs.
    double lo = 0, hi = 1;
    for (int i = 0; i < 40; ++i) {
      const double mid = (lo + hi) / 2;
      (sum(scaled(given, needs, mid)) <= room ? lo : hi) = mid;
    }
    widths = scaled(given, needs, lo);
  } else if (sum(widths) > room) {
    widths = needs;  // even the smallest font needs more room: the table scrolls
  }
  fit.widths = std::move(widths);
  return fit;
}

std::vector<int> Widen(const std::vector<int>& given, double fontSize, const ColumnNeed& need) {
  return scaled(given, needsAt(given.size(), fontSize, need), 1.0);
}

}  // namespace vyn::gridfit
