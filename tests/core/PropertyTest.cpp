/*
 * Checks the property objects that describe a class's fields by name, and through which those
 * fields are shown as text, parsed and carried in packets. A property holds the address of a
 * variable, so the tests change the variable and look at the property, or the other way round.
 * Containers group properties into a tree and pass packets on to their members in order, so writer
 * and reader must build the same tree. The last part covers class properties, which own a prepared
 * object until it is taken from them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GraphNode.h"
#include "core/Packet.h"
#include "core/PropertyBool.h"
#include "core/PropertyBuilders.h"
#include "core/PropertyClass.h"
#include "core/PropertyContainer.h"
#include "core/PropertyDWORD.h"
#include "core/PropertyDouble.h"
#include "core/PropertyFloat.h"
#include "core/PropertyInt.h"
#include "core/PropertyPointer.h"
#include "core/PropertyUString.h"
#include "core/TextUtils.h"

namespace {

// Writes into a fresh packet of the given kind; members that are skipped leave no bytes.
std::vector<uint8_t> written(Property& p, int32_t kind)
{
    Packet out(kind);
    p.netSerializeProperty(out);
    return {out.data(), out.data() + out.contentLength()};
}

TEST(Property, TextFormsOfEveryScalarKind)
{
    int32_t i = -42;
    bool b = true;
    uint32_t u = 0xbeef;
    float f = 3;
    double d = 0.25;
    std::u16string s = u"text";
    // Unsigned values appear as eight hex digits with leading zeros, and a whole float keeps ".0".
    // A true bool is a single control character here and becomes a word only in the display form.
    const std::pair<std::unique_ptr<Property>, std::u16string> cases[] = {
        {std::make_unique<PropertyInt>(u"i", 0, &i), u"-42"},
        {std::make_unique<PropertyBool>(u"b", 0, &b), u"\u000e"},
        {std::make_unique<PropertyDWORD>(u"u", 0, &u), u"0000beef"},
        {std::make_unique<PropertyFloat>(u"f", 0, &f), u"3.0"},
        {std::make_unique<PropertyDouble>(u"d", 0, &d), u"0.25"},
        {std::make_unique<PropertyUString>(u"s", 0, &s), u"text"},
    };
    for (const auto& [property, text] : cases) {
        EXPECT_EQ(property->toString(), text) << std::string(property->name.begin(), property->name.end());
    }
    // The property made above follows the variable, because it reads through the address each
    // time.
    f = -1.5f;
    EXPECT_EQ(cases[3].first->toString(), u"-1.5");
    EXPECT_EQ(cases[1].first->toDisplayString(), u"b:true");
    EXPECT_EQ(cases[0].first->toDisplayString(), u"i:-42");
}

TEST(Property, ParsingTextSetsOnlyWhatScans)
{
    int32_t i = 5;
    uint32_t u = 5;
    float f = 5;
    double d = 5;
    bool b = false;
    PropertyInt pi(u"i", 0, &i);
    PropertyDWORD pu(u"u", 0, &u);
    PropertyFloat pf(u"f", 0, &f);
    PropertyDouble pd(u"d", 0, &d);
    PropertyBool pb(u"b", 0, &b);
    // The numbers start at 5, so a property that stored 0 for text it cannot scan would be
    // noticed.
    for (Property* p : std::initializer_list<Property*>{&pi, &pu, &pf, &pd, &pb}) {
        p->fromString(u"nonsense");
    }
    EXPECT_EQ(i, 5);
    EXPECT_EQ(u, 5u);
    EXPECT_EQ(f, 5.0f);
    EXPECT_EQ(d, 5.0);
    pi.fromString(u"-17");
    // Read as hex without a prefix, the same form that toString gives.
    pu.fromString(u"ff00ff");
    pf.fromString(u"2.5");
    pd.fromString(u"0.125");
    pb.fromString(u"\u000e");
    EXPECT_EQ(i, -17);
    EXPECT_EQ(u, 0xff00ffu);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(d, 0.125);
    EXPECT_FALSE(b);
}

TEST(Property, PointerTextAcceptsOnlyNullOrLiveObjects)
{
    GraphNode node;
    VyrBase notANode;
    GraphNode* field = nullptr;
    PropertyPointer p(u"target", 0, &field, &GraphNode::classRecord);
    EXPECT_EQ(p.toString(), u"NULL");
    EXPECT_EQ(p.toDisplayString(), u"target:NULL");
    p.fromString(formatString(u"%llx", addressValue(&node)));
    EXPECT_EQ(field, nullptr) << "no engine: no object is known to be live";
    // Takes the pointer directly and checks only its class, so it works without the engine that
    // the text form needs for finding live objects.
    EXPECT_TRUE(p.setPointer(&node));
    EXPECT_EQ(p.toDisplayString(), u"target:GraphNode-1");
    p.fromString(u"10");
    // The text shown for an empty pointer does not clear the field when parsed; "0" below does.
    p.fromString(u"NULL");
    EXPECT_EQ(field, &node);
    // A plain VyrBase is not a GraphNode, so it is refused and the field keeps its value.
    EXPECT_FALSE(p.setPointer(&notANode));
    EXPECT_EQ(field, &node);
    p.fromString(u"0");
    EXPECT_EQ(field, nullptr);
}

TEST(Property, ContainersShowTheirMembers)
{
    int32_t a = 1, b = 2;
    PropertyContainer c(u"c", 0);
    EXPECT_EQ(c.toString(), u"(empty)");
    EXPECT_EQ(c.toDisplayString(), u"c()");
    addPropertyInt(c, u"a", &a);
    addPropertyInt(c, u"b", &b);
    // The short form only tells whether there are members; the display form lists them.
    EXPECT_EQ(c.toString(), u"...");
    EXPECT_EQ(c.toDisplayString(), u"c(a:1,b:2)");
}

TEST(Property, ContainersSkipFlaggedMembersAndHonourDirection)
{
    int32_t value = 1, readOnly = 0, writeOnly = 1;
    PropertyContainer c(u"c", 0);
    c.append(new PropertyInt(u"network", PROPERTY_NONETWORK, &value));
    c.append(new PropertyInt(u"object", PROPERTY_NOOBJECTPACKET, &value));
    c.append(new PropertyInt(u"in", PROPERTY_READONLY, &readOnly));
    c.append(new PropertyInt(u"out", PROPERTY_WRITEONLY, &writeOnly));
    for (int32_t kind : {Packet::KIND_NETWORK, Packet::KIND_OBJECT}) {
        // readOnly is 0, so a 0x00 among these bytes would mean that it had been written.
        EXPECT_EQ(written(c, kind), (std::vector<uint8_t>{0x01}));
    }
    Packet in(Packet::KIND_NETWORK);
    const uint8_t five = 0x05;
    in.loadFrom(&five, 1);
    writeOnly = 9;
    c.netSerializeProperty(in);
    EXPECT_EQ(in.remaining(), 0);
    // The one loaded byte lands here, so the two flagged members ahead of it took nothing from the
    // packet, and writeOnly after it keeps its 9.
    EXPECT_EQ(readOnly, 5);
    EXPECT_EQ(writeOnly, 9);
}

TEST(Property, StateTravelsWithoutItsPendingChange)
{
    GraphNode node;
    node.state = 3;
    node.timeInState = 1.5;
    node.stateGoto = 9;
    node.stateLeft = 4;
    std::unique_ptr<PropertyContainer> tree(node.createPropertyTree());
    EXPECT_EQ(tree->name.substr(0, 11), u"GraphNode (");
    Packet out(Packet::KIND_OBJECT);
    tree->netSerializeProperty(out);
    out.rewindToRead();
    GraphNode copy;
    std::unique_ptr<PropertyContainer> copyTree(copy.createPropertyTree());
    // Both trees come from the same class and so have the same members in the same order, which is
    // what lets the second one read what the first one wrote.
    copyTree->netSerializeProperty(out);
    EXPECT_EQ(copy.state, 3);
    EXPECT_EQ(copy.timeInState, 1.5);
    // The pending change stays behind: the copy has the fresh object's 0 and not 9.
    EXPECT_EQ(copy.stateGoto, 0);
    EXPECT_EQ(copy.stateLeft, 0);
    EXPECT_EQ(copy.objectUID, -1);
}

TEST(Property, AnIntInARangeTakesNoValueOutsideItFromTextOrPacket)
{
    int32_t count = 4;
    PropertyInt ranged(u"count", 0, &count, 1, 9);
    for (const char16_t* text : {u"0", u"10", u"-3", u"nonsense"}) {
        ranged.fromString(text);
        EXPECT_EQ(count, 4) << wideToUtf8(text);
    }
    ranged.fromString(u"9");
    EXPECT_EQ(count, 9);

    for (const auto& [carried, kept] : {std::pair{7, 7}, std::pair{12, 9}}) {
        int32_t wide = carried;
        // Has no range and so can write 12, a value that the ranged property would not take; both
        // use the same packet form.
        PropertyInt unbounded(u"count", 0, &wide);
        Packet packet(Packet::KIND_OBJECT);
        unbounded.netSerializeProperty(packet);
        packet.rewindToRead();
        count = 9;
        ranged.netSerializeProperty(packet);
        // 7 is taken over. 12 lies above 9, so the field keeps the 9 set just before and the
        // packet fails.
        EXPECT_EQ(count, kept) << carried;
        EXPECT_EQ(packet.failed(), carried != kept) << carried;
    }
}

TEST(Property, NumbersNarrowAndPackAsFlagged)
{
    double d = 0.1;
    PropertyDouble pd(u"d", 0, &d);
    // A double goes out as a four-byte float, and writing also rounds the variable, so both sides
    // end with the same value.
    EXPECT_EQ(written(pd, Packet::KIND_NETWORK).size(), 4u);
    EXPECT_EQ(d, static_cast<double>(0.1f));

    int32_t minusOne = -1;
    PropertyInt unsignedInt(u"u", PROPERTY_UNSIGNED, &minusOne);
    PropertyInt signedInt(u"s", 0, &minusOne);
    // As unsigned, -1 is 0xffffffff and takes five bytes; as signed it has magnitude 1 and fits
    // into one, 0x41.
    EXPECT_EQ(written(unsignedInt, Packet::KIND_NETWORK), (std::vector<uint8_t>{0xff, 0xff, 0xff, 0xff, 0x0f}));
    EXPECT_EQ(written(signedInt, Packet::KIND_NETWORK), (std::vector<uint8_t>{0x41}));

    float f = 1.0f;
    PropertyContainer c(u"c", 0);
    addPropertyFloat(c, u"half", &f);
    addPropertyFloat32(c, u"full", &f);
    // Two bytes for the half float and four for the full one.
    EXPECT_EQ(written(c, Packet::KIND_NETWORK).size(), 6u);
}

// A class whose constructor call is described by a flagged container.
struct Spawner : VyrBase {
    VYR_CLASS(Spawner)
public:
    void addPropertiesTo(PropertyContainer& c) override
    {
        VyrBase::addPropertiesTo(c);
        // append hands back the container it was given, now owned by c, so the arguments can be
        // added to it.
        auto* args = c.append(new PropertyContainer(u"Spawner", PROPERTY_CONSTRUCTOR));
        addPropertyInt(*args, u"count", &count);
        addPropertyFloat(*args, u"speed", &speed);
    }
    int32_t count = 3;
    float speed = 1.5f;
};
VYR_REGISTER(Spawner, VyrBase);

// A base of spawners, which makes no object of its own.
struct SpawnerBase : Spawner {
    VYR_CLASS(SpawnerBase)
};
VYR_REGISTER_ABSTRACT(SpawnerBase, Spawner);

// A class that makes objects holds a prepared instance with its constructor call, bound to it, as its only member
// and hands the instance over once; a class that makes no object or has no constructor call holds neither.
TEST(Property, ClassPropertiesHoldTheConstructorCallOfAPreparedInstanceAndHandItOverOnce)
{
    PropertyClass spawner(0x4, &Spawner::classRecord, u"Spawner");
    EXPECT_EQ(spawner.flags, 0x4);
    ASSERT_EQ(spawner.countChildren(), 1);
    EXPECT_EQ(spawner.findConstructor(), spawner.firstChild);
    auto* prepared = dynamic_cast<Spawner*>(spawner.prepared());
    ASSERT_NE(prepared, nullptr);
    // Changed on the prepared object and visible in the text below, which shows that the
    // constructor call is bound to this very instance.
    prepared->count = 7;
    EXPECT_EQ(spawner.toDisplayString(), u"Spawner(Spawner(count:7,speed:1.5))");
    // The caller owns the object from here on; the property forgets it, so later calls give null
    // and it is not deleted twice.
    const std::unique_ptr<VyrBase> taken(spawner.takePrepared());
    EXPECT_EQ(taken.get(), prepared);
    EXPECT_EQ(spawner.prepared(), nullptr);
    EXPECT_EQ(spawner.takePrepared(), nullptr);

    // Counted before and after, to show that no GraphNode made along the way is left behind.
    const int live = GraphNode::live;
    for (const RuntimeClass* record : {&SpawnerBase::classRecord, &GraphNode::classRecord}) {
        PropertyClass none(0, record, record->getName());
        EXPECT_EQ(none.prepared(), nullptr) << wideToUtf8(record->getName());
        EXPECT_EQ(none.countChildren(), 0);
        EXPECT_EQ(none.toString(), u"(empty)");
    }
    EXPECT_EQ(GraphNode::live, live);
}

TEST(Property, RemoveFlaggedPrunesTheWholeTree)
{
    int32_t v = 0;
    PropertyContainer root(u"root", 0);
    auto* inner = root.append(new PropertyContainer(u"inner", 0));
    inner->append(new PropertyInt(u"hidden", 0x8, &v));
    inner->append(new PropertyInt(u"shown", 0, &v));
    auto* suspended = root.append(new PropertyInt(u"suspended", 0x8, &v));
    suspended->bSuspended = true;
    // Removes members with the flag at each depth, suspended ones included, while the container
    // inner stays because it does not carry the flag.
    root.removeFlagged(0x8);
    EXPECT_EQ(root.toDisplayString(), u"root(inner(shown:0))");
    // The count shows that the suspended member is really gone and not just left out of the text.
    EXPECT_EQ(root.countChildren(), 1);
}

}
