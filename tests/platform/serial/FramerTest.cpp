/*
 * Checks how a byte stream is cut into packets, without any port. Each table case sets a start and
 * a stop string, feeds its chunks one after another into a single Framer and compares all packets
 * returned, in order. What a chunk leaves unfinished stays in the Framer for the next feed, so the
 * chunk borders are part of each case. Two further tests cover dropping that remainder, by reset
 * and by exceeding the size limit.
 */
#include <gtest/gtest.h>

#include "platform/serial/Framer.h"

using erp::serial::Framer;

namespace {

// An empty start string lets a packet begin at once; an empty stop string makes each chunk a
// packet of its own.
struct FramerCase {
    const char* name;
    QByteArray start;
    QByteArray stop;
    QList<QByteArray> chunks;
    QList<QByteArray> packets;
};

class FramerCases : public ::testing::TestWithParam<FramerCase> {};

TEST_P(FramerCases, CutsChunksIntoPackets) {
    const FramerCase& c = GetParam();
    Framer framer;
    framer.setStartString(c.start);
    framer.setStopString(c.stop);
    QList<QByteArray> got;
    for (const QByteArray& chunk : c.chunks)
        got += framer.feed(chunk);
    EXPECT_EQ(got, c.packets);
}

const QByteArray CrLf = "\r\n";

// In splitInsideCrLf, "123\r" yields nothing, "\n456\r" completes 123, and the last "\n" completes
// 456. In startSplitAcrossChunks the S at the end of the noise must be kept, since the T of the
// next chunk completes the start string. The function at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Framer, FramerCases,
    ::testing::Values(FramerCase{"one", "", CrLf, {"7891234567895\r\n"}, {"7891234567895"}},
                      FramerCase{"splitInText", "", CrLf, {"78912", "34567", "895\r\n"}, {"7891234567895"}},
                      FramerCase{"splitInsideCrLf", "", CrLf, {"123\r", "\n456\r", "\n"}, {"123", "456"}},
                      FramerCase{"twoInOneChunk", "", CrLf, {"123\r\n456\r\n"}, {"123", "456"}},
                      FramerCase{"partialWaits", "", CrLf, {"123\r\n45"}, {"123"}},
                      FramerCase{"loneCrIsData", "", CrLf, {"1\r2\r\n"}, {"1\r2"}},
                      FramerCase{"emptyPacket", "", CrLf, {"\r\n"}, {""}},
                      FramerCase{"noiseBeforeStart",
                                 "\x02",
                                 CrLf,
                                 {"garbage\x02"
                                  "123\r\n"},
                                 {"123"}},
                      FramerCase{"noiseBetweenPackets",
                                 "\x02",
                                 CrLf,
                                 {"\x02"
                                  "1\r\nxx\x02"
                                  "2\r\n"},
                                 {"1", "2"}},
                      FramerCase{"startSplitAcrossChunks", "ST", CrLf, {"noiseS", "T42\r\n"}, {"42"}},
                      FramerCase{"noStartNoPacket", "ST", CrLf, {"123\r\n", "S"}, {}},
                      FramerCase{"otherStop", "", "#", {"a#b", "c#"}, {"a", "bc"}},
                      FramerCase{"emptyStopEachChunk", "", "", {"ab", "cd"}, {"ab", "cd"}}),
    [](const ::testing::TestParamInfo<FramerCase>& info) { return std::string(info.param.name); });

TEST(Framer, ResetDropsPartialPacket) {
    Framer framer;
    EXPECT_TRUE(framer.feed("stale").isEmpty());
    framer.reset();
    // No stop string was set, so this also relies on CR LF being the default.
    EXPECT_EQ(framer.feed("fresh\r\n"), QList<QByteArray>{"fresh"});
}

TEST(Framer, NoiseWithoutStopIsDroppedNotKept) {
    Framer framer;
    // One byte over the limit is enough to have the text discarded; if it were kept, the code fed
    // next would come out with the noise in front.
    const QByteArray noise(Framer::kMaxPacket + 1, 'x');
    EXPECT_TRUE(framer.feed(noise).isEmpty());
    EXPECT_EQ(framer.feed("7891234567895\r\n"), QList<QByteArray>{"7891234567895"});
}

} // namespace
