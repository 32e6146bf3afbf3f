// Replays the seed inputs and every input that once caused a fuzz finding through the fuzz
// target's own checks, in the regular build: a fixed finding stays fixed.
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

TEST(FuzzInputs, EveryKeptInputPassesTheTargetsChecks) {
  int replayed = 0;
  for (const QString& folder : QStringList{VYN_FUZZ_SEEDS, VYN_FUZZ_REGRESSIONS}) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
      QFile file(dir.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
      const QByteArray bytes = file.readAll();
      SCOPED_TRACE(name.toStdString());
      EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())), 0);
      ++replayed;
    }
  }
  // Truncations of every input as well: each prefix is a damaged file of its own.
  for (const QString& folder : QStringList{VYN_FUZZ_SEEDS, VYN_FUZZ_REGRESSIONS}) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
      QFile file(dir.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      const QByteArray bytes = file.readAll();
      for (qsizetype n = 0; n < bytes.size(); ++n) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(n));
      }
    }
  }
  EXPECT_GT(replayed, 0);
}
