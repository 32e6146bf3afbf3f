#pragma once
// A data folder and an installation folder of the test's own, so no test touches the real ones.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace vyntest {

// A fresh temporary documents folder and a copy of the shipped installation folder, both set
// as the program's folders for the life of the object.
class TempFolders {
public:
  TempFolders();
  ~TempFolders();
  QString documents() const;  // ends with "/"
  QString install() const;    // ends with "/"
  QString dataFolder() const; // documents + the program's folder name + "/"

private:
  QTemporaryDir dir_;
};

// Writes bytes to a file, making its folder.
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

}  // namespace vyntest
