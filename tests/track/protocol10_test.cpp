// The packet protocol: its command framing and the scanning of lap and time packets.
#include "recordingsink.h"

#include "model/racestate.h"
#include "platform/serial/seriallink.h"
#include "platform/services.h"
#include "settings/appsettings.h"
#include "track/clsprotocol10.h"
#include "track/installationtexts.h"

#include <gtest/gtest.h>

using namespace vyn;
using vyntest::RecordingSink;
using Crossing = RecordingSink::Crossing;

namespace {

class Protocol10Test : public vyntest::ProtocolFixture<clsProtocol10> {
protected:
  void SetUp() override {
    ProtocolFixture::SetUp();
    vyntest::setInstallationTexts(installationtexts::kRelayNormallyOpen, installationtexts::kSensorInfrared);
  }
};

TEST_F(Protocol10Test, CommandsArePackets) {
  appSettings().installationControls.DebounceIndex = -1;  // no debounce chosen: sent as 1
  appSettings().installation.TrackNumber = QStringLiteral("07");
  protocol.InitHardware();
  const QVector<QByteArray> expected{"@,E,\n", "@,A,", "4", ",\n", "@,C,", "1", ",\n", "@,D,1,\n", "@,I,1,\n",
                                     "@,i,", "07", ",\n", "@,W,0,\n", "@,B,0,\n"};
  EXPECT_EQ(link.writes(), expected);

  link.clearWrites();
  protocol.Start();
  protocol.Pause();
  vyntest::setInstallationTexts(installationtexts::kRelayNormallyClosed, installationtexts::kSensorInfrared);
  protocol.SetRelayType();
  protocol.SetDebounce(3);
  appSettings().installation.SellTimeEnabled = appSettings().installation.SellTimeHardware = 1;
  g.SellRunningByLane[2] = -1;
  protocol.SendRelayON(true);
  protocol.SendRelayON(false);
  EXPECT_EQ(link.writes(), (QVector<QByteArray>{"@,m,1,1,\r\n", "@,m,0,0,\r\n", "@,I,0,\n", "@,D,3,\n", "@,f,2,\n",
                                                "@,R,\n"}));
  EXPECT_EQ(protocol.GetVersion(true), QStringLiteral("10.0"));
  EXPECT_EQ(link.writes().size(), 6);

  // The port search asks with a packet of its own and keeps the reply up to its LF.
  link.clearWrites();
  link.onWait([this](int ms) {
    seams.clock.advance(ms);
    if (link.InBufferCount() == 0) link.feed("V10.1\r\n");
  });
  EXPECT_EQ(protocol.GetVersion2(), QStringLiteral("V10.1\r"));
  EXPECT_EQ(link.written(), QByteArray("@,V,\n"));
}

TEST_F(Protocol10Test, LapAndTimePackets) {
  read("xy@,LT,3,65000\r");
  EXPECT_EQ(sink.crossings, (QVector<Crossing>{{3, 65000}}));
  read("@,time,0,120000\n");
  EXPECT_EQ(g.HwTimeMs, 120000);
  // CR LF: the LF alone is a packet of its own, and ignored.
  read("@,LT,1,1000.5\r\n@,LT,2,1001.5,\r\n");
  EXPECT_EQ(sink.crossings, (QVector<Crossing>{{3, 65000}, {1, 1000}, {2, 1002}}));
  EXPECT_TRUE(protocol.PacketBuffer().isEmpty());
}

TEST_F(Protocol10Test, APacketOfAnEarlierConnectionIsForgottenAtTheNextOpen) {
  read("@,LT,3,65");
  link.setPortOpen(false);
  link.setPortOpen(true);
  read("000\r@,LT,2,700\r");
  EXPECT_EQ(sink.crossings, (QVector<Crossing>{{2, 700}}));
}

TEST_F(Protocol10Test, PacketsThatDoNotFitAreIgnored) {
  const QByteArray ignored[] = {
      "@,LT,3\r", "@,LTX,3,100\r", "@,lt,3,100\r", "@ ,LT,3,100\r", "@,LT,9,100\r", "@,LT,0,100\r",
      "@,LT,-1,100\r", "@,time\r", "@,other,1,2\r", "LT,3,100\r",
  };
  for (const QByteArray& p : ignored) read(p);
  EXPECT_TRUE(sink.crossings.isEmpty());
  EXPECT_EQ(g.HwTimeMs, 0);
  EXPECT_TRUE(seams.prompts.messages().isEmpty());

  // A time past the 32-bit clock: dropped and reported once.
  read("@,time,0,3000000000\r@,LT,1,1e12\r@,time,0,500\r");
  EXPECT_EQ(g.HwTimeMs, 500);
  EXPECT_TRUE(sink.crossings.isEmpty());
  EXPECT_EQ(seams.prompts.messageTexts(),
            QStringList{QStringLiteral("Error 6 (Overflow) in procedure Iprotocol_GetData of Class Module clsProtocol10")});

  // A packet that never ends is not kept past its limit; the next "@" starts afresh.
  read("@," + QByteArray(5000, '1'));
  EXPECT_LE(protocol.PacketBuffer().size(), track::PacketAssembler::kMaxPacket + 1);
  read("\r@,LT,4,77\r");
  EXPECT_EQ(sink.crossings, (QVector<Crossing>{{4, 77}}));
}

}  // namespace
