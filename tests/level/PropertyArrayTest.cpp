/*
 * Checks that an array property reads its elements from a packet into an empty array, and ends in
 * a fatal error when that array already holds some.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Packet.h"
#include "core/TextUtils.h"
#include "level/PropertyArray.h"
#include "support/FatalMessage.h"

namespace {

TEST(PropertyArray, ReadsIntoAnArrayThatDoesNotExistYetOnly)
{
    std::vector<float> written{1.5f, -2.0f};
    int32_t count = 2;
    PropertyArray<float> writer(u"heights", 0, &written, &count);
    Packet packet(Packet::KIND_NETWORK);
    writer.netSerializeProperty(packet);
    // Written twice, so that the second read fails because of its target and not because the
    // packet has run out.
    writer.netSerializeProperty(packet);
    packet.rewindToRead();

    std::vector<float> read;
    PropertyArray<float> reader(u"heights", 0, &read, &count);
    reader.netSerializeProperty(packet);
    EXPECT_EQ(read, written);
    const std::u16string message = fatalMessage([&] { reader.netSerializeProperty(packet); });
    EXPECT_NE(message.find(u"Statement: *pData == NULL"), std::u16string::npos) << wideToUtf8(message);
}

}  // namespace
