#pragma once
// Documents and programs handed to the desktop: a manual or a text report opened in the program
// the desktop chooses for it, a system tool started. The program installs DesktopShell; tests
// install RecordingShell and check what would have been opened.
#include <QString>
#include <QStringList>
#include <QVector>

namespace vyn {

class Shell {
public:
  virtual ~Shell() = default;
  // Opens a file with the desktop's program for its kind. False when nothing could open it.
  virtual bool openDocument(const QString& path) = 0;
  // Starts a program on its own (it outlives this one). False when it could not be started.
  virtual bool startProgram(const QString& program, const QStringList& arguments = {}) = 0;
};

// Keeps every request; answers with result (true unless a test says otherwise).
class RecordingShell final : public Shell {
public:
  struct Request {
    QString document;  // empty for a program
    QString program;
    QStringList arguments;
  };
  explicit RecordingShell(bool result = true) : result_(result) {}
  bool openDocument(const QString& path) override {
    requests.push_back({path, QString(), {}});
    return result_;
  }
  bool startProgram(const QString& program, const QStringList& arguments = {}) override {
    requests.push_back({QString(), program, arguments});
    return result_;
  }
  void setResult(bool result) { result_ = result; }
  QStringList documents() const {
    QStringList out;
    for (const auto& r : requests)
      if (!r.document.isEmpty()) out.push_back(r.document);
    return out;
  }
  QVector<Request> requests;

private:
  bool result_;
};

}  // namespace vyn
