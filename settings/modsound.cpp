#include "settings/modsound.h"

#include "common/apperror.h"
#include "common/textformat.h"
#include "model/racestate.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "settings/modfiles.h"

#include <QSet>
#include <cmath>
#include <limits>

namespace vyn::ModSound {

std::array<int16_t, 21> RaceSoundOn{};
std::array<int16_t, 21> RaceSoundPlayed{};
std::array<int16_t, 21> LapSoundOn{};
std::array<QString, 3> LapSoundFile{};

namespace {

constexpr int16_t kTrue = -1;

// Problems already shown. A failing sound card or a broken announcement would otherwise show a
// message at every lap or every 30 ms tick and stall the race behind it.
QSet<QString>& reported() {
  static QSet<QString> shown;
  return shown;
}

void reportOnce(const QString& text) {
  if (reported().contains(text)) return;
  reported().insert(text);
  MsgBox(text);
}

void reportTrapped(const AppError& e, const char* procedure) {
  reportOnce(errorReport(e, QLatin1String(procedure), ObjectKind::Module, QStringLiteral("ModSound")));
}

int16_t& latch(int k) { return RaceSoundPlayed[size_t(k)]; }
bool isOn(int k) { return RaceSoundOn[size_t(k)] != 0; }

// A whole number from a computed value, halves to the even neighbour; Overflow outside the range.
template <typename T>
T roundToInteger(double value) {
  const double r = roundHalfEven(value);
  if (!std::isfinite(r) || r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
    throw AppError(ErrorNo::Overflow);
  return T(r);
}

// Plays an announcement once until the latches are cleared.
void announceOnce(int k, const char* file) {
  if (!isOn(k) || latch(k) != 0) return;
  latch(k) = kTrue;
  PlayRaceWav(QLatin1String(file));
}

}  // namespace

void PlayLapWav(const QString& file) {
  try {
    services().wavePlayer().PlayWave(LapSoundFolder + file, 80, 0, 0);
  } catch (const AppError& e) {
    reportTrapped(e, "PlayLapWav");
  }
}

void PlayRaceWav(const QString& file) {
  try {
    services().wavePlayer().PlayWave(SoundFolder + file, 80, 0, 0);
  } catch (const AppError&) {
    reportOnce(QStringLiteral("Your sound card is not working,  try plugging in speakers or headset and reboot"));
  }
}

void PlayTimeLeft() {
  try {
    const RaceFormatRecord& rf = g.RaceFormat;
    // The race time in milliseconds is a single-precision product, as the stored minutes are.
    const float raceMs = rf.RaceMinutes * 60.0f * 1000.0f;
    const int32_t secLeft =
        roundToInteger<int32_t>(double(raceMs) - double(g.HwTimeMs) + double(g.RaceStartMs)) / 1000;
    const int32_t half = roundToInteger<int32_t>(double(rf.RaceMinutes * 60.0f / 2.0f));

    // The announcements start a little early so that they end near the time they name.
    if (secLeft == 11) {
      announceOnce(RaceSound::TenSecondsLeft, "10 Seconds Left.wav");
    } else if (secLeft == 62) {
      announceOnce(RaceSound::OneMinuteLeft, "1 Minute Left.wav");
    } else if (secLeft == 302) {
      announceOnce(RaceSound::FiveMinutesLeft, "5 Minutes Left.wav");
    } else if (secLeft == half) {
      if (!isOn(RaceSound::HalfwayRace) || latch(RaceSound::HalfwayRace) != 0) return;
      latch(RaceSound::HalfwayRace) = kTrue;
      if (rf.HeatRace != 0) {
        if (isOn(RaceSound::HalfwayHeat)) PlayRaceWav(QStringLiteral("halfway thru the heat.wav"));
      } else {
        PlayRaceWav(QStringLiteral("halfway thru the race.wav"));
      }
    }
  } catch (const AppError& e) {
    reportTrapped(e, "PlayTimeLeft");
  }
}

void PlayHalfWay() {
  try {
    const int numLaps = g.RaceFormat.NumLaps;
    if (numLaps < 4) return;
    const int leader = g.LaneByPosition[1];
    if (leader < 0 || leader > kMaxLanes) throw AppError(ErrorNo::SubscriptOutOfRange);
    const int left = numLaps - g.LapCountByLane[size_t(leader)];
    const int16_t half = roundToInteger<int16_t>(numLaps / 2.0);
    if (left == half && latch(RaceSound::HalfwayRace) == 0) {
      latch(RaceSound::HalfwayRace) = kTrue;
      if (isOn(RaceSound::HalfwayRace)) PlayRaceWav(QStringLiteral("halfway thru the race.wav"));
    }
  } catch (const AppError& e) {
    reportTrapped(e, "PlayHalfWay");
  }
}

void ResetSoundFlags() {
  for (int k : {RaceSound::OneMinuteLeft, RaceSound::FiveMinutesLeft, RaceSound::HalfwayRace,
                RaceSound::TenSecondsLeft})
    latch(k) = 0;
}

void ForgetReportedProblems() { reported().clear(); }

}  // namespace vyn::ModSound
