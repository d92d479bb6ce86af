// Reading the network test's reply: the marked block, plain text and the master-server address.
#include <gtest/gtest.h>

#include "core/ByteBuffer.h"
#include "core/Md5.h"
#include "core/TextUtils.h"
#include "online/NetTestReply.h"

namespace {

// The size is passed along, so zero bytes inside the string, as in a length field, do not end the
// buffer early.
ByteBuffer bufferOf(const std::string& bytes)
{
    ByteBuffer b;
    b.append(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return b;
}

// A marked reply around the payload; `lengthError` is added to the length field.
ByteBuffer marked(const std::string& payload, uint32_t lengthError = 0)
{
    // The header is 24 bytes: four of marker, four of length with the lowest byte first, and the
    // 16-byte MD5 digest of the payload. The digest stays right when the length is falsified, so
    // each check can be failed alone.
    const uint32_t length = static_cast<uint32_t>(payload.size()) + lengthError;
    std::string bytes = "\x04\x03\x02\x01";
    for (int i = 0; i < 4; ++i) {
        bytes += static_cast<char>(length >> (8 * i));
    }
    const Md5Digest sum = md5OfBytes(payload.data(), static_cast<uint32_t>(payload.size()));
    bytes.append(reinterpret_cast<const char*>(sum.data()), sum.size());
    return bufferOf(bytes + payload);
}

TEST(NetTestReply, AMarkedReplyGivesItsPayloadOnlyWhenLengthAndDigestAgree)
{
    const ByteBuffer good = marked("masterServer=10.0.0.1:23000\n");
    ASSERT_TRUE(NetTestReply::isMarked(good));
    ASSERT_TRUE(NetTestReply::payload(good).has_value());
    EXPECT_EQ(NetTestReply::payload(good)->size(), 28u);
    EXPECT_EQ(NetTestReply::payload(marked(""))->size(), 0u);
    // The length field says 4 while three bytes follow.
    EXPECT_FALSE(NetTestReply::payload(marked("abc", 1)).has_value());
    ByteBuffer damaged = marked("abc");
    // The payload starts at byte 24, so this turns "abc" into "aXc" under an unchanged digest.
    damaged.data()[25] = 'X';
    EXPECT_FALSE(NetTestReply::payload(damaged).has_value());
    // The marker alone, without length or digest, has to give no payload.
    EXPECT_FALSE(NetTestReply::payload(bufferOf(std::string("\x04\x03\x02\x01", 4))).has_value());
}

TEST(NetTestReply, OnlyAReplyStartingWithPrintableBytesIsText)
{
    EXPECT_TRUE(NetTestReply::isPrintable(bufferOf("Good\nsecond")));
    // Control bytes after a printable start do no harm; each refused text below is empty or has
    // its first byte unprintable.
    EXPECT_TRUE(NetTestReply::isPrintable(bufferOf("Fine\x01\x02")));
    for (const char* bad : {"", "\nOK", "\tOK", "\x80OK"}) {
        EXPECT_FALSE(NetTestReply::isPrintable(bufferOf(bad))) << bad;
    }
}

TEST(NetTestReply, OnlyADottedAddressWithAPortIsTaken)
{
    // What follows the port's digits is left unread.
    for (const char16_t* good : {u"10.0.0.1:23000", u"10.0.0.1:23000x", u"10.0.0.1:23000 spare", u"10.0.0.1:23000\r"}) {
        const auto a = NetTestReply::parseAddress(good);
        ASSERT_TRUE(a.has_value()) << wideToUtf8(good);
        EXPECT_EQ(a->ip, 0x0A000001u);
        EXPECT_EQ(a->port, 23000);
    }
    // Port 70000 is over 65535, and leading zeros do not hide that.
    for (const char16_t* bad :
         {u"master.example:23000", u"256.0.0.1:1", u"1.2.3.4:70000", u"1.2.3.4:123456",
          u"1.2.3.4:00000000000000000000070000", u"1.2.3:4", u"1.2.3.4", u"", u"1.2.3.4:", u"1.2.3.4:x5"}) {
        EXPECT_FALSE(NetTestReply::parseAddress(bad).has_value()) << wideToUtf8(bad);
    }
}

}  // namespace
