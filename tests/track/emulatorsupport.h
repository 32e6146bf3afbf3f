#pragma once
// End-to-end test support: port numbers mapped to devices through a map file of the test's own,
// the interface emulator program driven through its keyboard and read through its log, and the
// emulator's protocol side on a pseudo-terminal of the test's own. Waits are bounded loops on
// data, never fixed sleeps.
#include "platform/clock.h"
#include "platform/serial/portmap.h"
#include "settings/modfiles.h"
#include "track/emulator/pty.h"
#include "track/emulator/trackemulator.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>
#include <support/tempfolder.h>

namespace vyntest {

// The longest any single step may take before the test gives up on it.
inline constexpr int kStepLimitMs = 10000;

// Maps port numbers to device paths through the map file of a settings folder of the test's own.
class PortMapFolder {
public:
  PortMapFolder() : saved_(vyn::SettingsFolder) { vyn::SettingsFolder = dir_.path() + QLatin1Char('/'); }
  ~PortMapFolder() { vyn::SettingsFolder = saved_; }
  PortMapFolder(const PortMapFolder&) = delete;
  PortMapFolder& operator=(const PortMapFolder&) = delete;

  // One line per port; the other ports keep the system's devices.
  void mapPorts(const QMap<int, QString>& ports) {
    QByteArray text;
    for (auto it = ports.begin(); it != ports.end(); ++it) {
      text += QByteArray::number(it.key()) + ",\"" + it.value().toLocal8Bit() + "\"\r\n";
    }
    writeFile(vyn::SettingsFolder + QLatin1String(vyn::serialports::kPortMapFile), text);
  }
  // A name of the test's own for a device (pseudo-terminal numbers are reused by tests running
  // beside this one, and the port's lock goes by the name).
  QString linkTo(const QString& device) {
    const QString link = dir_.path() + QStringLiteral("/interface-%1").arg(++links_);
    return QFile::link(device, link) ? link : QString();
  }
  // A path in the folder that names no device.
  QString absent(int n) const { return dir_.path() + QStringLiteral("/no-device-%1").arg(n); }
  QString linkPath() const { return dir_.path() + QStringLiteral("/emulator"); }

private:
  QTemporaryDir dir_;
  QString saved_;
  int links_ = 0;
};

// The emulator program, driven through its keyboard and read through its log.
class EmulatorProcess {
public:
  // With a manual clock answering "V3.1" unless other arguments are given.
  explicit EmulatorProcess(const QString& link,
                           const QStringList& arguments = {QStringLiteral("--manual-clock"), QStringLiteral("--version"),
                                                           QStringLiteral("V3.1")}) {
    process_.setProgram(QStringLiteral(VYN_EMULATOR));
    process_.setArguments(arguments + QStringList{QStringLiteral("--link"), link});
    process_.start();
  }
  ~EmulatorProcess() {
    if (process_.state() == QProcess::NotRunning) return;
    type("quit");
    if (!process_.waitForFinished(kStepLimitMs)) process_.kill();
    process_.waitForFinished(kStepLimitMs);
  }
  EmulatorProcess(const EmulatorProcess&) = delete;
  EmulatorProcess& operator=(const EmulatorProcess&) = delete;

  void type(const QByteArray& line) {
    process_.write(line + "\n");
    process_.waitForBytesWritten(kStepLimitMs);
  }

  // Waits for a log line that the condition accepts; every line read is kept.
  bool waitForLine(const std::function<bool(const QByteArray&)>& accept) {
    QElapsedTimer t;
    t.start();
    for (;;) {
      while (process_.canReadLine()) {
        const QByteArray line = process_.readLine().trimmed();
        lines.push_back(line);
        if (accept(line)) return true;
      }
      if (t.elapsed() > kStepLimitMs || process_.state() == QProcess::NotRunning) return false;
      process_.waitForReadyRead(50);
    }
  }
  bool waitForLine(const QByteArray& exact) {
    return waitForLine([&](const QByteArray& l) { return l == exact; });
  }
  // Waits until the emulator is up and has made its device.
  bool waitUntilReady() {
    return waitForLine([](const QByteArray& l) { return l.startsWith("interface "); });
  }

  // The commands the emulator received, in order, as raw bytes.
  QByteArray received() const {
    QByteArray all;
    for (const QByteArray& l : lines) {
      if (l.startsWith("recv \"")) all += vyn::emulator::unescaped(l.mid(6).chopped(1));
    }
    return all;
  }

  QList<QByteArray> lines;

private:
  QProcess process_;
};

// Waits until bytes written to the pseudo-terminal have reached its device, where the program's
// port reads them (bounded; the pseudo-terminal hands them on in its own time).
inline bool waitUntilAtDevice(const vyn::emulator::Pty& pty, qsizetype bytes) {
  QElapsedTimer t;
  t.start();
  while (pty.waitingAtDevice() < bytes) {
    if (t.elapsed() > kStepLimitMs) return false;
    QThread::yieldCurrentThread();
  }
  return true;
}

// The interface in this process on a pseudo-terminal of the test's own. Once closed, its device
// path may be handed to another test's pseudo-terminal, so a test never opens it again.
class PtyInterface {
public:
  void send() { pty->write(emu.takeOutput()); }
  // Reads what the program wrote (bounded wait on data).
  void receive() {
    if (pty->waitForData(kStepLimitMs)) emu.receive(pty->read());
    send();
  }
  std::unique_ptr<vyn::emulator::Pty> pty = std::make_unique<vyn::emulator::Pty>();
  vyn::emulator::TrackEmulator emu;
};

}  // namespace vyntest

namespace vyntest {

// A clock that moves only in its waits, as ManualClock does, and lets the test act in each wait
// before it moves (answer as a device would, or wait for a real device to have answered).
class WaitHookClock final : public vyn::Clock {
public:
  int64_t monotonicMs() const override { return ms_; }
  QDateTime now() const override { return QDateTime(QDate(2026, 1, 1), QTime(12, 0)).addMSecs(ms_); }
  void waitProcessingEvents(int32_t ms) override {
    if (onWait) onWait(ms);
    if (ms > 0) ms_ += ms;
  }
  void advance(int64_t ms) { ms_ += ms; }
  std::function<void(int32_t)> onWait;

private:
  int64_t ms_ = 0;
};

}  // namespace vyntest
