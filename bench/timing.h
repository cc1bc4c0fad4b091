#pragma once
// Timing for the benchmarks: one warm-up run, then the median and the best of several.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace kv::bench {

struct Timing {
  double median, best;  // seconds
};

inline double Seconds(const std::function<void()>& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

inline Timing Time(const std::function<void()>& f, int runs = 5) {
  f();  // warm-up
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) t.push_back(Seconds(f));
  std::sort(t.begin(), t.end());
  return {t[t.size() / 2], t.front()};
}

// one line: what, the routine's median and best beside the bare SQL's, and their ratio
inline void ReportBeside(const char* what, const Timing& routine, const Timing& bare) {
  std::printf("%-36s %8.2f ms (best %8.2f)   bare SQL %8.2f ms (best %8.2f)   x%.1f\n", what, routine.median * 1e3,
              routine.best * 1e3, bare.median * 1e3, bare.best * 1e3, routine.median / bare.median);
}

// one line: what, the median and the best, and the target it should stay under
inline void ReportAgainstTarget(const char* what, const Timing& t, double targetMs) {
  std::printf("%-48s %9.1f ms (best %9.1f)   target under %.0f ms%s\n", what, t.median * 1e3, t.best * 1e3, targetMs,
              t.median * 1e3 < targetMs ? "" : "   MISSED");
}

}  // namespace kv::bench
