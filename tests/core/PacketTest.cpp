/*
 * Checks how values are turned into packet bytes and back, and how a packet reacts to data that is
 * wrong, short or too large. One do-call serves both directions: it writes from its argument in a
 * fresh packet and fills the argument in one that was loaded or rewound. Most tests therefore run
 * the same calls twice in the same order, and some also compare the exact bytes. On the reading
 * side bad data marks the packet as failed; on the writing side a caller's mistake is fatal unless
 * the packet was told otherwise.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/ErrorManager.h"
#include "core/ObjectDirectory.h"
#include "core/Packet.h"
#include "core/ResourceNames.h"
#include "core/RuntimeClassManager.h"
#include "core/VyrBasePointer.h"
#include "net/InProcessRole.h"
#include "support/FatalMessage.h"

namespace {

std::vector<uint8_t> bytesOf(const Packet& p) { return {p.data(), p.data() + p.contentLength()}; }

// Writes with `carry`, reads the bytes back as outside data with `carry` again.
template <class F>
std::vector<uint8_t> roundTrip(F carry, int32_t kind = Packet::KIND_NETWORK)
{
    // The callback runs once on each packet with the same variables, so after the call they hold
    // what was read back, with any loss of precision.
    Packet out(kind);
    carry(out);
    std::vector<uint8_t> bytes = bytesOf(out);
    Packet in(kind);
    in.loadFrom(bytes.data(), bytes.size());
    carry(in);
    EXPECT_FALSE(in.failed()) << std::string(in.errorText().begin(), in.errorText().end());
    // The reader must use up exactly what the writer produced; a byte left over means that the two
    // directions disagree.
    EXPECT_EQ(in.remaining(), 0);
    return bytes;
}

void load(Packet& in, const std::vector<uint8_t>& bytes) { in.loadFrom(bytes.data(), bytes.size()); }

TEST(Packet, PackedUnsignedEncodingsAndRoundTrips)
{
    // Seven bits go into each byte, lowest first, and 0x80 says that more follow. 300 is 0x12c:
    // its low seven bits 0x2c with 0x80 give 0xac, and the remaining 2 gives 0x02.
    const std::pair<uint32_t, std::vector<uint8_t>> cases[] = {
        {0, {0x00}}, {127, {0x7f}}, {128, {0x80, 0x01}}, {300, {0xac, 0x02}},
        {16383, {0xff, 0x7f}}, {16384, {0x80, 0x80, 0x01}}, {0x80000000u, {0x80, 0x80, 0x80, 0x80, 0x08}},
        {0xffffffffu, {0xff, 0xff, 0xff, 0xff, 0x0f}}};
    for (const auto& [value, encoded] : cases) {
        // A copy, because the call takes a changeable reference and fills it when reading.
        uint32_t v = value;
        EXPECT_EQ(roundTrip([&](Packet& p) { p.doPackedUInt(v); }), encoded) << value;
        EXPECT_EQ(v, value);
    }
}

TEST(Packet, PackedSignedEncodingsAndRoundTrips)
{
    // The first byte holds six bits of the magnitude, the sign in 0x40 and the continuation in
    // 0x80; later bytes hold seven bits. For -100 the low six bits of 100 are 0x24, which with
    // both flags is 0xe4, and 100 >> 6 = 1 follows. The smallest integer fits because its
    // magnitude is taken as unsigned.
    const std::pair<int32_t, std::vector<uint8_t>> cases[] = {
        {0, {0x00}}, {-1, {0x41}}, {63, {0x3f}}, {64, {0x80, 0x01}}, {-100, {0xe4, 0x01}}, {-63, {0x7f}},
        {-64, {0xc0, 0x01}}, {std::numeric_limits<int32_t>::min(), {0xc0, 0x80, 0x80, 0x80, 0x10}},
        {std::numeric_limits<int32_t>::max(), {0xbf, 0xff, 0xff, 0xff, 0x0f}}};
    for (const auto& [value, encoded] : cases) {
        int32_t v = value;
        EXPECT_EQ(roundTrip([&](Packet& p) { p.doPackedInt(v); }), encoded) << value;
        EXPECT_EQ(v, value);
    }
}

TEST(Packet, OverlongPackedIntegersAreErrors)
{
    // Thirty-two bits need at most five bytes, so a fifth byte that still asks for another is
    // refused. The first byte picks the signed or the unsigned reader below.
    for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{0x80, 0x80, 0x80, 0x80, 0x80, 0x01},
                                               std::vector<uint8_t>{0xc0, 0x80, 0x80, 0x80, 0x80, 0x01}}) {
        Packet in(Packet::KIND_NETWORK);
        load(in, bytes);
        // Starts away from zero, so the checks show that a failed read clears the value.
        uint32_t u = 7;
        int32_t s = 7;
        if (bytes[0] == 0xc0) {
            in.doPackedInt(s);
            EXPECT_EQ(s, 0);
        } else {
            in.doPackedUInt(u);
            EXPECT_EQ(u, 0u);
        }
        EXPECT_TRUE(in.failed());
    }
}

TEST(Packet, BoundedNumbersOutsideTheirRangeAreErrors)
{
    struct Case {
        int32_t written;
        bool accepted;
    };
    for (const Case c : {Case{1, true}, Case{3, true}, Case{0, false}, Case{4, false}, Case{-9, false}}) {
        Packet out(Packet::KIND_NETWORK);
        int32_t value = c.written;
        out.doPackedIntIn(value, 1, 3);  // writing never checks: the range guards what comes in
        Packet in(Packet::KIND_NETWORK);
        load(in, bytesOf(out));
        // Lies inside the range but is none of the written values, so a refused read can be told
        // from an accepted one.
        int32_t read = 2;
        in.doPackedIntIn(read, 1, 3);
        EXPECT_EQ(in.failed(), !c.accepted) << c.written;
        // A refused value never reaches the field.
        EXPECT_EQ(read, c.accepted ? c.written : 2) << c.written;
    }
}

TEST(Packet, HalfFloatsAtTheEdges)
{
    struct Case {
        float in;
        float out;
        float tolerance;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Values too small for the format keep their sign and become about 3.1e-05 instead of zero,
    // while large and infinite ones stop near 130000. NaN becomes 0, and negative zero loses its
    // sign. The tolerance follows the coarseness of a half float: between 1024 and 2048 its steps
    // are 1 wide, so -1234.5 cannot come back exactly.
    const Case cases[] = {{1.0f, 1.0f, 0},         {-0.0f, 0.0f, 0},         {0.0f, 0.0f, 0},
                          {1e-9f, 3.1e-05f, 1e-7f}, {-1e-9f, -3.1e-05f, 1e-7f}, {200000.0f, 130000.0f, 200},
                          {inf, 130000.0f, 200},    {-inf, -130000.0f, 200},   {std::nanf(""), 0.0f, 0},
                          {3.14159f, 3.14159f, 0.004f}, {-1234.5f, -1234.5f, 1.5f}};
    for (const Case& c : cases) {
        float v = c.in;
        roundTrip([&](Packet& p) { p.doFloat16(v); });
        EXPECT_NEAR(v, c.out, c.tolerance) << c.in;
        // EXPECT_NEAR takes -0 and 0 as equal, so the sign needs a check of its own.
        EXPECT_FALSE(std::signbit(v) && c.out == 0) << c.in;
    }
    float one = 1.0f;
    // 1.0 is 0x3c00 as a half float, sent low byte first.
    EXPECT_EQ(roundTrip([&](Packet& p) { p.doFloat16(one); }), (std::vector<uint8_t>{0x00, 0x3c}));
}

TEST(Packet, BitsShareBitBytesAcrossOtherData)
{
    uint8_t flags[9] = {1, 0, 1, 1, 0, 0, 1, 0, 1};
    uint32_t between = 300;
    std::vector<uint8_t> bytes = roundTrip([&](Packet& p) {
        // Each flag is a byte of its own, so the second argument, the bit's place within the
        // variable, stays 0.
        p.doBit(flags[0], 0);
        p.doPackedUInt(between);
        for (int i = 1; i < 9; ++i) {
            p.doBit(flags[i], 0);
        }
    });
    // First bit byte holds bits 0..7, then the integer, then the second bit byte.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x4d, 0xac, 0x02, 0x01}));
    EXPECT_EQ(between, 300u);

    uint8_t mixed = 0xa5;
    roundTrip([&](Packet& p) { p.doBits(mixed, 8); });
    EXPECT_EQ(mixed, 0xa5);
    bool b = true;
    roundTrip([&](Packet& p) { p.doBool(b); });
    EXPECT_TRUE(b);
}

TEST(Packet, StringsRoundTripUpToTheLimit)
{
    // The limit counts encoded bytes and not characters: a euro sign takes three bytes in UTF-8,
    // so 341 of them make 1023, as many as the 1023 letters.
    const std::u16string cases[] = {u"", u"Pilot \u00e9\u20ac", std::u16string(1023, u'x'),
                                    std::u16string(341, u'\u20ac')};
    for (const std::u16string& text : cases) {
        std::u16string s = text;
        std::vector<uint8_t> bytes = roundTrip([&](Packet& p) { p.doUString(s, -1); });
        EXPECT_EQ(s, text);
        if (!text.empty()) {
            EXPECT_EQ(std::find(bytes.begin(), bytes.end(), uint8_t('x')), bytes.end()) << "text is scrambled";
        }
    }
    FatalErrorTrap trap;
    Packet out(Packet::KIND_NETWORK);
    std::u16string tooLong(1024, u'x');
    // One byte over the limit is the sender's own error and so is fatal, unlike an overlong string
    // that is received.
    EXPECT_THROW(out.doUString(tooLong), FatalError);
}

TEST(Packet, HostileStringsAreRefused)
{
    // A count of 1024, a count beyond the data, and a text longer than its field.
    for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{0x80, 0x08}, std::vector<uint8_t>{0x05, 'a'}}) {
        Packet in(Packet::KIND_NETWORK);
        load(in, bytes);
        // Old text in the field shows that a refused string empties it.
        std::u16string s = u"old";
        in.doUString(s);
        EXPECT_TRUE(in.failed());
        EXPECT_EQ(s, u"");
    }
    std::u16string name = u"abcdef";
    Packet out(Packet::KIND_NETWORK);
    out.doUString(name);
    Packet in(Packet::KIND_NETWORK);
    load(in, bytesOf(out));
    // The writer put no bound of five on the six letters; the reader's own limit for the field
    // refuses them.
    in.doUString(name, 5);
    EXPECT_TRUE(in.failed());

    // A zero byte ends the text.
    std::vector<uint8_t> withZero = {0x03, 'a' ^ Packet::kStringScramble, Packet::kStringScramble,
                                     'b' ^ Packet::kStringScramble};
    Packet z(Packet::KIND_NETWORK);
    // Three bytes are announced and decode to a, zero, b; a zero is sent as the scramble value
    // itself. The text stops at "a", and this is not a failure.
    load(z, withZero);
    z.doUString(name);
    EXPECT_FALSE(z.failed());
    EXPECT_EQ(name, u"a");
}

TEST(Packet, ReadingPastTheEndYieldsZerosAndAnError)
{
    Packet in(Packet::KIND_NETWORK);
    load(in, {0x05});
    uint32_t a = 9, b = 9;
    float f = 9;
    uint8_t bits = 0xff;
    // The single byte is a whole packed number, so this read succeeds, and each read after it
    // finds nothing.
    in.doPackedUInt(a);
    EXPECT_FALSE(in.failed());
    in.doRaw32(b);
    in.doFloat16(f);
    in.doBit(bits, 3);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(a, 5u);
    EXPECT_EQ(b, 0u);
    EXPECT_EQ(f, 0.0f);
    // Only the requested bit 3 is cleared, and the neighbours in the variable stay: 0xff becomes
    // 0xf7.
    EXPECT_EQ(bits, 0xf7);
}

TEST(Packet, WritingPastTheCapacityIsFatal)
{
    FatalErrorTrap trap;
    Packet small(Packet::KIND_NETWORK, 3);
    uint32_t v = 1;
    // A raw value takes four bytes and the packet holds three.
    EXPECT_THROW(small.doRaw32(v), FatalError);
    small.rewindToRead();
    // A packet can be turned from writing to reading once; asking again while it is already
    // reading is fatal.
    EXPECT_THROW(small.rewindToRead(), FatalError);
}

TEST(Packet, APacketToldToFailOnOverflowRefusesEachWriteThatDoesNotFit)
{
    // Each kind of write, where it does not fit after a first byte; the packet keeps that byte.
    struct Write {
        const char* what;
        void (*write)(Packet&);
    };
    const Write writes[] = {
        {"raw bytes",
         [](Packet& p) {
             uint32_t v = 7;
             p.doRaw32(v);
         }},
        {"a packed number",
         [](Packet& p) {
             // Needs 31 bits, so five bytes with six bits in the first, while two bytes are free.
             int32_t v = 1 << 30;
             p.doPackedInt(v);
         }},
        {"a packed unsigned number",
         [](Packet& p) {
             // Needs 32 bits at seven per byte, which again makes five bytes.
             uint32_t v = 1u << 31;
             p.doPackedUInt(v);
         }},
        {"bits",
         [](Packet& p) {
             uint8_t v = 0xff;
             // Each call fills one byte, so the first two take the free space and the third is the
             // one refused.
             p.doBits(v, 8);
             p.doBits(v, 8);
             p.doBits(v, 8);
         }},
        {"a string",
         [](Packet& p) {
             // The count and four letters make five bytes.
             std::u16string v = u"four";
             p.doUString(v);
         }},
        {"another packet",
         [](Packet& p) {
             // The inner packet has room enough for its four bytes; it is the append to p that
             // does not fit.
             Packet other(Packet::KIND_NETWORK, 8);
             uint32_t v = 7;
             other.doRaw32(v);
             other.appendTo(p);
         }},
    };
    for (const Write& w : writes) {
        Packet small(Packet::KIND_NETWORK, 3);
        // Turns the fatal error into a failed packet, which is why no FatalErrorTrap is needed
        // here.
        small.bFailOnOverflow = true;
        uint8_t first = 0x5a;
        small.doBytes(&first, 1);
        w.write(small);
        EXPECT_TRUE(small.failed()) << w.what;
        // Not an exact count, since the bits fill two bytes before they fail and other kinds may
        // stop earlier.
        EXPECT_LE(small.contentLength(), 3) << w.what;
        EXPECT_EQ(small.data()[0], 0x5a) << w.what;
    }
}

TEST(Packet, RawValuesAddressesAndSequences)
{
    uint32_t raw = 0x12345678;
    double d = 0.1;
    uint32_t address = 0x7f000001;
    uint16_t port = 5000;
    Packet out(Packet::KIND_NETWORK);
    // Both are fields of the packet itself. doSequence writes them from there and, when reading,
    // stores them there again.
    out.sequence = 77;
    out.bMoreFragments = true;
    out.doRaw32(raw);
    out.doDoubleAsFloat(d);
    out.doAddress(address, port);
    out.doSequence();
    // Writing already narrows the caller's variable, so the sender goes on with the same value
    // that the receiver gets.
    EXPECT_EQ(d, static_cast<double>(0.1f));
    std::vector<uint8_t> bytes = bytesOf(out);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{0x78, 0x56, 0x34, 0x12}));
    Packet in(Packet::KIND_NETWORK);
    load(in, bytes);
    // Cleared so that the old values cannot pass for values read.
    raw = address = 0;
    port = 0;
    in.doRaw32(raw);
    in.doDoubleAsFloat(d);
    in.doAddress(address, port);
    in.doSequence();
    EXPECT_EQ(raw, 0x12345678u);
    EXPECT_EQ(address, 0x7f000001u);
    EXPECT_EQ(port, 5000);
    EXPECT_EQ(in.sequence, 77);
    EXPECT_TRUE(in.bMoreFragments);
}

TEST(Packet, ClassIdsByIndexAndByHash)
{
    for (int32_t kind : {Packet::KIND_NETWORK, Packet::KIND_OBJECT | Packet::KIND_HASHED_CLASSES}) {
        const RuntimeClass* c = &VyrBasePointer::classRecord;
        std::vector<uint8_t> bytes = roundTrip([&](Packet& p) { p.doClassID(c); }, kind);
        EXPECT_EQ(c, &VyrBasePointer::classRecord);
        // By index, a packed number: one byte up to index 127, two beyond.
        const size_t indexBytes = c->index < 128 ? 1u : 2u;
        EXPECT_EQ(bytes.size(), (kind & Packet::KIND_HASHED_CLASSES) ? 4u : indexBytes);
    }
    // An index of 16383, to which no class belongs here, and a packet with no data at all.
    for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{0xff, 0x7f}, std::vector<uint8_t>{}}) {
        Packet in(Packet::KIND_NETWORK);
        load(in, bytes);
        // A valid class beforehand shows that a failed read sets the pointer to null.
        const RuntimeClass* c = &VyrBase::classRecord;
        in.doClassID(c);
        EXPECT_TRUE(in.failed());
        EXPECT_EQ(c, nullptr);
    }
    Packet hashed(Packet::KIND_HASHED_CLASSES, 4);
    const uint8_t unknown[4] = {1, 2, 3, 4};
    hashed.loadFrom(unknown, 4);
    const RuntimeClass* c = nullptr;
    hashed.doClassID(c);
    EXPECT_TRUE(hashed.failed());
}

TEST(Packet, ObjectReferencesResolveThroughTheRoleAndCheckTheirClass)
{
    InProcessRole role(true);
    // Makes the role the one that resolves references, as long as this object lives.
    InProcessRole::Current current(role);
    VyrBasePointer pointer;
    VyrBase plain;
    role.registerObject(&pointer, 0);
    role.registerObject(&plain, 0);

    VyrBase* ref = &pointer;
    VyrBase* none = nullptr;
    roundTrip([&](Packet& p) {
        p.doPointer2(ref, &VyrBasePointer::classRecord);
        p.doPointer2(none);
    });
    EXPECT_EQ(ref, &pointer);
    EXPECT_EQ(none, nullptr);

    const std::pair<int32_t, const RuntimeClass*> hostile[] = {
        {plain.objectUID, &VyrBasePointer::classRecord}, {999, nullptr}};
    // A refused reference returns false, fails the packet and sets the caller's pointer to null,
    // so a wrong object is not left in the field.
    for (auto [uid, expected] : hostile) {
        Packet in(Packet::KIND_NETWORK);
        load(in, {static_cast<uint8_t>(uid)});
        VyrBase* got = &plain;
        EXPECT_FALSE(in.doPointer2(got, expected));
        EXPECT_TRUE(in.failed());
        EXPECT_EQ(got, nullptr);
    }
    // The objects are destroyed before the role, as they were declared after it, so they are taken
    // out while still alive.
    role.unregisterObject(&pointer);
    role.unregisterObject(&plain);
}

// References need no network role: the current object directory of core resolves them, and with none current
// no reference resolves.
TEST(Packet, ObjectReferencesResolveThroughTheCurrentDirectory)
{
    // Knows a single object. registerObject must run before lookupObject, which reads the object's
    // id without asking whether there is one.
    struct OneObject : ObjectDirectory {
        void registerObject(VyrBase* o, int32_t uid) override { (object = o)->objectUID = uid; }
        void unregisterObject(VyrBase* o) override { o->objectUID = -1; }
        VyrBase* lookupObject(int32_t uid) const override { return object->objectUID == uid ? object : nullptr; }
        void netDelete(VyrBase*) override {}
        VyrBase* object = nullptr;
    } directory;
    VyrBase plain;
    directory.registerObject(&plain, 5);
    VyrBase* ref = &plain;
    Packet out(Packet::KIND_NETWORK);
    // Happens before this test puts its directory in place; the id 5 that registerObject stored in
    // the object is what the reader looks up later.
    out.doPointer2(ref);
    const std::vector<uint8_t> bytes = bytesOf(out);

    // The current directory is shared by the whole program, so it must be put back for the tests
    // that follow.
    ObjectDirectory* const saved = ObjectDirectory::current;
    ObjectDirectory::current = &directory;
    Packet in(Packet::KIND_NETWORK);
    load(in, bytes);
    ref = nullptr;
    EXPECT_TRUE(in.doPointer2(ref));
    EXPECT_EQ(ref, &plain);
    ObjectDirectory::current = nullptr;
    Packet none(Packet::KIND_NETWORK);
    load(none, bytes);
    EXPECT_FALSE(none.doPointer2(ref));
    EXPECT_EQ(ref, nullptr);
    ObjectDirectory::current = saved;
    directory.unregisterObject(&plain);
}

TEST(Packet, RawPointersNeverComeFromOutside)
{
    VyrBase object;
    VyrBase* p = &object;
    Packet out(Packet::KIND_OBJECT);
    out.doRawPointer(p);
    EXPECT_EQ(out.contentLength(), 8);
    std::vector<uint8_t> bytes = bytesOf(out);
    // The packet itself is read again, in the process that wrote it, so the address still means
    // something. Below, the same eight bytes are loaded into a network packet and refused.
    out.rewindToRead();
    p = nullptr;
    out.doRawPointer(p);
    EXPECT_EQ(p, &object);

    Packet in(Packet::KIND_NETWORK);
    load(in, bytes);
    in.doRawPointer(p);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(p, nullptr);
}

TEST(Packet, ResourcesTravelByNameAndMustBeOfTheExpectedClass)
{
    VyrBasePointer texture;
    VyrBase sound;
    ResourceNames& names = resourceNames();
    // These functions stand in the shared table and refer to locals of this test, so the table
    // must be emptied before the test ends.
    names.find = [&](const std::u16string& n) -> VyrBase* {
        return n == u"tex" ? static_cast<VyrBase*>(&texture) : n == u"snd" ? &sound : nullptr;
    };
    // An empty name means that the object is known under none.
    names.nameOf = [&](const VyrBase* o) -> std::u16string { return o == &texture ? u"tex" : o == &sound ? u"snd" : u""; };

    VyrBase* r = &texture;
    roundTrip([&](Packet& p) { p.doResourcePointer2(r, &VyrBasePointer::classRecord); });
    EXPECT_EQ(r, &texture);
    // A name of no resource, from a file or a peer, is told in the failure with what would break its log line or
    // reorder it written as escapes.
    for (VyrBase* sent : {static_cast<VyrBase*>(&sound), static_cast<VyrBase*>(nullptr)}) {
        Packet out(Packet::KIND_NETWORK);
        std::u16string name = sent ? u"snd" : u"mis\nsing\u200f\u202e";
        // A resource travels as a plain packet string, so writing a string is enough to imitate a
        // peer that sends any name.
        out.doUString(name);
        Packet in(Packet::KIND_NETWORK);
        load(in, bytesOf(out));
        in.doResourcePointer2(r, &VyrBasePointer::classRecord);
        EXPECT_TRUE(in.failed());
        EXPECT_EQ(r, nullptr);
        EXPECT_EQ(in.errorText(),
                  sent ? u"resource of the wrong class snd" : u"unknown resource mis\\nsing\\u200f\\u202e");
    }
    // A resource the manager holds under no name cannot be sent.
    VyrBase unnamed;
    r = &unnamed;
    Packet out(Packet::KIND_NETWORK);
    EXPECT_NE(fatalMessage([&] { out.doResourcePointer2(r, nullptr); }).find(u"Statement: s != TT(\"\")"),
              std::u16string::npos);
    names = ResourceNames{};
}

TEST(Packet, ExtractCloneAppendAndChecksum)
{
    Packet message(Packet::KIND_NETWORK);
    message.sequence = 4;
    const char digits[] = "123456789";
    message.doBytes(const_cast<char*>(digits), 9);
    // The well-known check value of CRC-32 for the text "123456789"; the closing zero of the array
    // is not written.
    EXPECT_EQ(message.crc32(), 0xcbf43926u);

    message.rewindToRead();
    // Takes the next four bytes into a packet of just that size with the same sequence, and moves
    // the source on: 9 - 4 = 5 remain.
    auto head = message.extract(4);
    EXPECT_EQ(head->getCapacity(), 4);
    EXPECT_EQ(head->sequence, 4);
    EXPECT_EQ(message.remaining(), 5);
    // Six bytes are asked for and five are left, so the result and the source are both marked as
    // failed.
    EXPECT_TRUE(message.extract(6)->failed());
    EXPECT_TRUE(message.failed());

    // Joins head's "1234" with the five bytes of message from offset 4, "56789". The offset is
    // explicit, so the failure and the read position of message do not matter.
    auto joined = head->cloneAppending(message, 4, 5);
    EXPECT_EQ(joined->tell(), 9);
    EXPECT_EQ(joined->crc32(9), 0xcbf43926u);

    Packet target(Packet::KIND_NETWORK);
    head->appendTo(target);
    // Appending goes to the end of the target and leaves head unchanged, so the same packet can be
    // added twice.
    head->appendTo(target);
    EXPECT_EQ(target.contentLength(), 8);
    EXPECT_EQ(target.sequence, 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(target.data()), 8), "12341234");
}

}
