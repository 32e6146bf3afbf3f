// The item reader of the settings files on any text: every read either gives an item or throws
// AppError, the reader always moves on, and numbers written by the item writer read back.
#include "common/ansi.h"
#include "common/apperror.h"
#include "common/itemform.h"

#include <QByteArray>
#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the order of the item types to read; the rest is the file.
  const uint8_t plan = data[0];
  const QString text = vyn::fromAnsi(QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
  vyn::ItemReader reader(text);
  int reads = 0;
  for (int step = 0; !reader.atEnd(); ++step) {
    // Each item consumes at least one character, so there are never more reads than characters.
    if (++reads > text.size() + 1) std::abort();
    try {
      switch ((plan >> ((step % 4) * 2)) & 3) {
        case 0: (void)reader.readString(); break;
        case 1: (void)reader.readInt16(); break;
        case 2: {
          const float v = reader.readSingle();
          // A single read back from its own item text is the same single.
          vyn::ItemWriter w;
          w.write(v);
          vyn::ItemReader back(w.text());
          const float again = back.readSingle();
          if (!(again == v || (std::isnan(v) && std::isnan(again)))) std::abort();
          break;
        }
        default: (void)reader.readBool(); break;
      }
    } catch (const vyn::AppError&) {
      // A damaged item: the reader has moved past it.
    }
  }
  double value = 0;
  (void)vyn::parseItemNumber(text, &value);
  return 0;
}
