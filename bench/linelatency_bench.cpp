// How far the track interface's reports can run ahead of the program's clock when they reach the
// line reader, and how late they come: the emulator program, its clock in real time, on a
// pseudo-terminal, read through the program's serial port every 30 ms as the race loop reads it,
// for as many seconds as the argument says. Run it on a loaded machine: what it measures is the
// serial path's delay.
//
// The interface began timing no earlier than the program sent "S", and a report is never read
// before it was sent, so the time the reports bring the interface's clock to can pass the program's
// clock since "S" only as far as the clocks run apart and the interface counts whole milliseconds:
// the excess, which the bound's margin must cover however late the reports come. How late a report
// comes (the program's clock at its read less the interface's clock it brings) is the way's delay
// and the wait for the next poll; the race clock set from the program's clock after noise goes by
// the least late report, so the spread above that least is what a clock set at a late one would
// be off by.
#include "common/textfile.h"
#include "platform/racetimer.h"
#include "platform/serial/portmap.h"
#include "platform/serial/serialport.h"
#include "settings/modfiles.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

using namespace vyn;

int64_t nowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A script of laps for the emulator: four lanes of 4.000 s, 4.200/4.400 s, 5.000 s and 3.700 s.
QByteArray lapScript(int seconds) {
  struct Next {
    int lane;
    int64_t at;
    int laps;
  };
  std::vector<Next> lanes{{1, 1000, 0}, {2, 1300, 0}, {3, 1700, 0}, {4, 2100, 0}};
  const auto lapMs = [](const Next& n) -> int64_t {
    switch (n.lane) {
      case 1: return 4000;
      case 2: return n.laps % 2 == 0 ? 4200 : 4400;
      case 3: return 5000;
      default: return 3700;
    }
  };
  QByteArray script = "wait 500\n";
  int64_t t = 0;
  for (;;) {
    auto next = std::min_element(lanes.begin(), lanes.end(), [](const Next& a, const Next& b) { return a.at < b.at; });
    if (next->at > int64_t(seconds) * 1000) break;
    script += "wait " + QByteArray::number(next->at - t) + "\nlap " + QByteArray::number(next->lane) + "\n";
    t = next->at;
    next->at += lapMs(*next);
    ++next->laps;
  }
  return script;
}

void BM_ReportExcessOverPty(benchmark::State& state) {
  const int seconds = int(state.range(0));
  int argc = 1;
  char name[] = "bench_linelatency";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  SettingsFolder = dir.path() + QLatin1Char('/');
  const QString link = dir.path() + QStringLiteral("/interface");
  const QString script = dir.path() + QStringLiteral("/laps.script");
  writeFileBytes(script, lapScript(seconds));

  for (auto _ : state) {
    QProcess emulator;
    emulator.setProgram(QStringLiteral(VYN_EMULATOR));
    emulator.setArguments({QStringLiteral("--link"), link, QStringLiteral("--script"), script});
    emulator.setStandardOutputFile(QProcess::nullDevice());
    emulator.start();
    emulator.waitForStarted();
    // The device is there once the link is.
    for (int i = 0; i < 500 && !QFile::exists(link); ++i) QThread::msleep(10);
    writeFileBytes(SettingsFolder + QLatin1String(serialports::kPortMapFile), "1,\"" + link.toLocal8Bit() + "\"\r\n");
    SerialPort port;
    port.setCommPort(1);
    port.setPortOpen(true);
    port.Output("S");

    // The reader's bookkeeping, in microseconds: the interface time taken in, and how late each
    // report came (its excess is the negative of that).
    int64_t accepted = 0;
    int64_t digits = 0;
    const int64_t started = nowUs();
    std::vector<int64_t> lateness;
    int64_t longestPollGap = 0;
    int64_t lastPoll = started;

    RaceTimer timer;
    timer.setHandler([&](int32_t) {
      const int64_t pollStart = nowUs();
      longestPollGap = std::max(longestPollGap, pollStart - lastPoll);
      lastPoll = pollStart;
      while (port.InBufferCount() > 0) {
        const char c = port.Input();
        if (c >= '0' && c <= '9') {
          digits = digits * 10 + (c - '0');
        } else if (c == '\r') {
          accepted += digits * 1000;
          digits = 0;
          lateness.push_back(nowUs() - started - accepted);
        }
      }
    });
    timer.setEnabled(true);
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000 + 1000, &loop, &QEventLoop::quit);
    loop.exec();
    timer.setEnabled(false);
    port.setPortOpen(false);
    emulator.write("quit\n");
    emulator.waitForFinished(5000);

    std::sort(lateness.begin(), lateness.end());
    const auto late = [&](double q) {
      return lateness.empty() ? 0.0 : double(lateness[size_t(q * double(lateness.size() - 1))]) / 1000.0;
    };
    state.counters["reports"] = double(lateness.size());
    state.counters["excess_max_ms"] = -late(0.0);
    state.counters["late_min_ms"] = late(0.0);
    state.counters["late_p50_ms"] = late(0.5);
    state.counters["late_p999_ms"] = late(0.999);
    state.counters["late_max_ms"] = late(1.0);
    state.counters["longest_poll_gap_ms"] = double(longestPollGap) / 1000.0;
  }
}
BENCHMARK(BM_ReportExcessOverPty)->Arg(20)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
