// vyntrack-emulator: plays the lap-counting track interface on a pseudo-terminal, so that the
// program can be tried, and tested, without a track.
//
//   vyntrack-emulator [--link PATH] [--script FILE] [--manual-clock] [--version TEXT]
//
// It prints the device path of the interface ("interface /dev/pts/N"); map it to a port number in
// SerialPorts.txt of the settings folder (for example 1,"/dev/pts/N", or use --link to give it a
// fixed name) and choose that port in the installation settings.
//
// Commands, typed one per line or read from the script (then from the keyboard):
//   1..8, A..H, lap N   a car crosses the sensor of that lane (reported only while started)
//   w, call             the track-call button
//   tick MS             the interface clock moves on MS milliseconds (with --manual-clock)
//   wait MS             the script waits MS milliseconds
//   version TEXT        the answer to the version request
//   status N            the sensor-status byte answered to a sensor test
//   quit, q             ends the emulator
// Without --manual-clock the interface clock follows real time while started.
// Every command received from the program is printed as: recv "A4\n"; every report sent as
// send "125\rB".
#include "track/emulator/pty.h"
#include "track/emulator/trackemulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <unistd.h>

using vyn::emulator::escaped;
using vyn::emulator::Pty;
using vyn::emulator::TrackEmulator;

namespace {

class Runner {
public:
  Runner(Pty& pty, TrackEmulator& emu, bool manualClock) : pty_(pty), emu_(emu), manualClock_(manualClock) {}

  void start(const QStringList& scriptLines) {
    for (const QString& l : scriptLines) script_.push_back(l);
    master_ = new QSocketNotifier(pty_.masterFd(), QSocketNotifier::Read, qApp);
    QObject::connect(master_, &QSocketNotifier::activated, qApp, [this] { fromProgram(); });
    keyboard_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    keyboard_->setEnabled(false);
    QObject::connect(keyboard_, &QSocketNotifier::activated, qApp, [this] { fromKeyboard(); });
    if (!manualClock_) {
      clock_.start();
      auto* timer = new QTimer(qApp);
      QObject::connect(timer, &QTimer::timeout, qApp, [this] {
        moveClock();
        emu_.reportClock();
        flush();
      });
      timer->start(100);
    }
    QTimer::singleShot(0, qApp, [this] { nextScriptLine(); });
  }

private:
  void say(const QByteArray& line) {
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }

  void moveClock() {
    if (manualClock_) return;
    const qint64 now = clock_.elapsed();
    emu_.advance(now - lastMs_);
    lastMs_ = now;
  }

  void flush() {
    const QByteArray out = emu_.takeOutput();
    if (out.isEmpty()) return;
    pty_.write(out);
    say("send \"" + escaped(out) + "\"");
  }

  void fromProgram() {
    moveClock();
    const QByteArray bytes = pty_.read();
    const qsizetype before = emu_.commands().size();
    emu_.receive(bytes);
    for (qsizetype i = before; i < emu_.commands().size(); ++i) say("recv \"" + escaped(emu_.commands()[i]) + "\"");
    flush();
  }

  void nextScriptLine() {
    while (!script_.empty()) {
      const QString line = script_.front();
      script_.pop_front();
      const int wait = run(line);
      if (wait > 0) {
        QTimer::singleShot(wait, qApp, [this] { nextScriptLine(); });
        return;
      }
      if (wait < 0) return;
    }
    keyboard_->setEnabled(true);
  }

  void fromKeyboard() {
    char buf[1024];
    const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) {
      QCoreApplication::quit();
      keyboard_->setEnabled(false);
      return;
    }
    typed_.append(buf, qsizetype(n));
    qsizetype nl;
    while ((nl = typed_.indexOf('\n')) >= 0) {
      const QString line = QString::fromLocal8Bit(typed_.left(nl));
      typed_.remove(0, nl + 1);
      if (run(line) < 0) return;
    }
  }

  // Runs one command; returns the milliseconds to wait before the next, or -1 to end.
  int run(const QString& text) {
    const QStringList words = text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty() || words[0].startsWith(QLatin1Char('#'))) return 0;
    const QString cmd = words[0].toLower();
    const QString arg = words.size() > 1 ? words.mid(1).join(QLatin1Char(' ')) : QString();
    moveClock();
    int lane = 0;
    if (cmd.size() == 1 && cmd[0] >= QLatin1Char('1') && cmd[0] <= QLatin1Char('8')) {
      lane = cmd.toInt();
    } else if (words[0].size() == 1 && words[0][0] >= QLatin1Char('A') && words[0][0] <= QLatin1Char('H')) {
      lane = words[0][0].unicode() - 'A' + 1;
    } else if (cmd == QLatin1String("lap")) {
      lane = arg.toInt();
    }
    if (lane != 0 || cmd == QLatin1String("lap")) {
      if (!emu_.cross(lane)) say("lap " + QByteArray::number(lane) + " not reported: paused or no such lane");
    } else if (cmd == QLatin1String("w") || cmd == QLatin1String("call")) {
      emu_.trackCall();
    } else if (cmd == QLatin1String("tick")) {
      emu_.advance(arg.toLongLong());
      emu_.reportClock();
    } else if (cmd == QLatin1String("wait")) {
      return std::max(arg.toInt(), 0);
    } else if (cmd == QLatin1String("version")) {
      emu_.setVersion(arg.toLatin1());
    } else if (cmd == QLatin1String("status")) {
      emu_.setSensorStatus(arg.toInt() & 255);
    } else if (cmd == QLatin1String("quit") || cmd == QLatin1String("q")) {
      QCoreApplication::quit();
      return -1;
    } else {
      say("unknown command: " + text.toLocal8Bit());
    }
    flush();
    return 0;
  }

  Pty& pty_;
  TrackEmulator& emu_;
  bool manualClock_;
  QElapsedTimer clock_;
  qint64 lastMs_ = 0;
  std::deque<QString> script_;
  QByteArray typed_;
  QSocketNotifier* master_ = nullptr;
  QSocketNotifier* keyboard_ = nullptr;
};

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("vyntrack-emulator"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Plays the lap-counting track interface on a pseudo-terminal."));
  parser.addHelpOption();
  const QCommandLineOption link(QStringLiteral("link"), QStringLiteral("Also name the device PATH (a symbolic link)."),
                                QStringLiteral("PATH"));
  const QCommandLineOption script(QStringLiteral("script"), QStringLiteral("Run the commands of FILE first."),
                                  QStringLiteral("FILE"));
  const QCommandLineOption manual(QStringLiteral("manual-clock"),
                                  QStringLiteral("The interface clock moves only by tick commands."));
  const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Answer the version request with TEXT."),
                                   QStringLiteral("TEXT"), QStringLiteral("V3.0"));
  parser.addOptions({link, script, manual, version});
  parser.process(app);

  Pty pty;
  if (!pty.ok()) {
    std::fputs("no pseudo-terminal could be opened\n", stderr);
    return 1;
  }
  QString linkPath;
  if (parser.isSet(link)) {
    linkPath = parser.value(link);
    QFile::remove(linkPath);
    if (!QFile::link(pty.devicePath(), linkPath)) {
      std::fprintf(stderr, "cannot make the link %s\n", qPrintable(linkPath));
      return 1;
    }
  }
  QStringList lines;
  if (parser.isSet(script)) {
    QFile f(parser.value(script));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
      std::fprintf(stderr, "cannot read the script %s\n", qPrintable(parser.value(script)));
      return 1;
    }
    lines = QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'));
  }
  std::printf("interface %s\n", qPrintable(linkPath.isEmpty() ? pty.devicePath() : linkPath));
  std::fflush(stdout);

  TrackEmulator emu(parser.value(version).toLatin1());
  Runner runner(pty, emu, parser.isSet(manual));
  runner.start(lines);
  const int rc = QCoreApplication::exec();
  if (!linkPath.isEmpty()) QFile::remove(linkPath);
  return rc;
}
