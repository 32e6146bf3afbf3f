// The item reader of the settings files on any text: every read (text, 16- and 32-bit integer,
// single, double, truth value) either gives an item or throws AppError, the reader always moves
// on, and numbers written by the item writer read back.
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
  // A number read back from the item text that the writer makes of it is the same number.
  const auto readsBack = [](auto value, auto read) {
    vyn::ItemWriter w;
    w.write(value);
    vyn::ItemReader back(w.text());
    const auto again = read(back);
    return again == value || (std::isnan(double(value)) && std::isnan(double(again)));
  };
  for (int step = 0; !reader.atEnd(); ++step) {
    // Each item consumes at least one character, so there are never more reads than characters.
    if (++reads > text.size() + 1) std::abort();
    try {
      bool same = true;
      // Every item type in an order the plan byte chooses.
      switch (((plan >> (step % 8)) + step) % 6) {
        case 0: (void)reader.readString(); break;
        case 1: same = readsBack(int(reader.readInt16()), [](vyn::ItemReader& r) { return int(r.readInt16()); }); break;
        case 2: same = readsBack(int(reader.readInt32()), [](vyn::ItemReader& r) { return int(r.readInt32()); }); break;
        case 3: same = readsBack(reader.readSingle(), [](vyn::ItemReader& r) { return r.readSingle(); }); break;
        case 4: same = readsBack(reader.readDouble(), [](vyn::ItemReader& r) { return r.readDouble(); }); break;
        default: {
          const int16_t v = reader.readBool();
          same = v == 0 || v == -1;
          break;
        }
      }
      if (!same) std::abort();
    } catch (const vyn::AppError&) {
      // A damaged item: the reader has moved past it.
    }
  }
  double value = 0;
  (void)vyn::parseItemNumber(text, &value);
  return 0;
}
