// Start-up time of the program: from the start of its process until its main window has been
// drawn (the program ends there when given --quit-when-shown). The first run makes and fills its
// data folder; later runs find it. Each run has a home and runtime folder of its own, offscreen.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString programPath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../program/VynTimer961"); }

// Runs the program once in home; false when it did not end normally.
bool runOnce(const QString& home) {
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  program.setProcessEnvironment(env);
  program.start(programPath(), {QStringLiteral("--quit-when-shown")});
  return program.waitForFinished(30000) && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
}

QString freshHome(QTemporaryDir& dir) {
  QDir(dir.path()).mkpath(QStringLiteral("run"));
  QFile::setPermissions(dir.path() + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                 QFileDevice::ExeOwner);
  QDir(dir.path()).mkpath(QStringLiteral("Documents"));
  return dir.path();
}

// The first run: a home without a data folder every time.
void BM_StartUpFirstRun(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    const QString home = freshHome(dir);
    state.ResumeTiming();
    if (!runOnce(home)) {
      state.SkipWithError("the program did not start (is a sound server running?)");
      break;
    }
  }
}
BENCHMARK(BM_StartUpFirstRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Later runs: the data folder made by a first run that is not timed.
void BM_StartUpLaterRun(benchmark::State& state) {
  QTemporaryDir dir;
  const QString home = freshHome(dir);
  if (!runOnce(home)) {
    state.SkipWithError("the program did not start (is a sound server running?)");
    return;
  }
  for (auto _ : state) {
    if (!runOnce(home)) {
      state.SkipWithError("the program did not start");
      break;
    }
  }
}
BENCHMARK(BM_StartUpLaterRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
