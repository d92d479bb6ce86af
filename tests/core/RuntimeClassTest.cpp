/*
 * Checks the records that describe classes at run time and the registry that numbers them. A
 * record links itself into the program's registry when it is made, carries its name's hash and its
 * parent, and may have a factory. Building the class array sorts the records by name and gives
 * each its place as its index, and classes can then be found by index, name or hash. The sorting
 * tests use scratch registries, the last two the program's own.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/PropertyBitflag.h"
#include "core/RuntimeClassManager.h"
#include "net/RPC.h"

namespace {

// A record kept out of the program's registry, linked into a scratch registry instead.
std::unique_ptr<RuntimeClass> scratchRecord(RuntimeClassManager& scratch, const char16_t* name)
{
    auto record = std::make_unique<RuntimeClass>(classNameHash(name), name, nullptr, nullptr);
    // The constructor has just put the record at the head of the program's registry, so moving the
    // head on to its successor takes it out; this holds only while nothing else registers in
    // between. The scratch registry keeps a plain pointer, so the caller must hold the returned
    // record as long as it uses that registry.
    RuntimeClassManager::getInstance()->head = record->next;
    record->next = scratch.head;
    scratch.head = record.get();
    return record;
}

TEST(RuntimeClass, NameHash)
{
    EXPECT_EQ(classNameHash(u"RPC"), 0x00016765u);
    EXPECT_EQ(classNameHash(u"Skin"), 0x002f5895u);
    EXPECT_EQ(classNameHash(u""), 0u);
    EXPECT_EQ(hashedClassName(0x16765), u"_00016765");
}

TEST(RuntimeClass, KindOfFollowsParentsToTheRoot)
{
    const RuntimeClass& bitflag = PropertyBitflag::classRecord;
    // The whole chain of the bitflag class, from its direct parent PropertyInt up to the root
    // BasicLink, and then the class itself, since a class counts as its own kind.
    for (const RuntimeClass* c : std::initializer_list<const RuntimeClass*>{&PropertyInt::classRecord, &Property::classRecord, &VyrBase::classRecord,
                                  &BasicLink::classRecord, &bitflag}) {
        EXPECT_TRUE(bitflag.isKindOf(c)) << std::string(c->name.begin(), c->name.end());
    }
    EXPECT_FALSE(bitflag.isKindOf(&RPC::classRecord));
    EXPECT_EQ(BasicLink::classRecord.parent, nullptr);
    EXPECT_TRUE(RPC::classRecord.isKindOf(&RPC::classRecord));
    EXPECT_FALSE(RPC::classRecord.isKindOf(&VyrBase::classRecord));
}

TEST(RuntimeClass, FactoriesMakeInstancesOfTheirRootOnly)
{
    std::unique_ptr<VyrBase> object(VyrBase::classRecord.create<VyrBase>());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getClass(), &VyrBase::classRecord);
    // Null for two different reasons: RPC has a factory, but its root is not the one VyrBase
    // descends from, while Property descends from VyrBase and has no factory.
    EXPECT_EQ(RPC::classRecord.create<VyrBase>(), nullptr);
    EXPECT_EQ(Property::classRecord.create<VyrBase>(), nullptr);
}

TEST(RuntimeClassManager, SortsByCodeUnitsAndNumbersOnce)
{
    RuntimeClassManager scratch;
    auto renderable = scratchRecord(scratch, u"Renderable");
    auto hashed = scratchRecord(scratch, u"_00016765");
    auto rpc = scratchRecord(scratch, u"RPC");
    auto quad = scratchRecord(scratch, u"Quad");
    auto prefix = scratchRecord(scratch, u"Qua");
    scratch.buildClassArray();
    std::vector<std::u16string> order;
    for (auto* c : scratch.classArray) {
        order.push_back(c->name);
        EXPECT_EQ(scratch.getByIndex(c->index), c);
    }
    // Plain code unit order: Qua comes before the longer Quad, RPC before Renderable because P
    // (0x50) is below e (0x65), and the underscore (0x5F) after the capitals A to Z.
    EXPECT_EQ(order, (std::vector<std::u16string>{u"Qua", u"Quad", u"RPC", u"Renderable", u"_00016765"}));
    EXPECT_FALSE(scratch.bBadClasses);
    // Five records take the indexes 0 to 4, so 5 is the first one out of range; -1 is what a
    // record without a number carries.
    EXPECT_EQ(scratch.getByIndex(5), nullptr);
    EXPECT_EQ(scratch.getByIndex(-1), nullptr);

    // Aardvark would sort first and shift the number of each class behind it; the second build
    // leaves it out, so the numbers already given stay valid.
    auto late = scratchRecord(scratch, u"Aardvark");
    scratch.buildClassArray();
    EXPECT_EQ(scratch.classArray.size(), 5u);
    EXPECT_EQ(late->index, -1);
}

TEST(RuntimeClassManager, EqualNamesAreKeptAndMarkTheRegistryBad)
{
    RuntimeClassManager scratch;
    auto a = scratchRecord(scratch, u"Camera");
    auto b = scratchRecord(scratch, u"Camera");
    auto c = scratchRecord(scratch, u"Alpha");
    scratch.buildClassArray();
    // Two records with one name make a lookup by name ambiguous; the array still holds both, and
    // the flag reports it.
    EXPECT_TRUE(scratch.bBadClasses);
    EXPECT_EQ(scratch.classArray.size(), 3u);
}

TEST(RuntimeClassManager, ProgramRegistryHasUniqueNamesWithReadableOnesFirst)
{
    RuntimeClassManager* m = RuntimeClassManager::getInstance();
    m->buildClassArray();
    EXPECT_FALSE(m->bBadClasses);
    bool seenHashed = false;
    for (const RuntimeClass* c : m->classArray) {
        const bool hashed = c->name[0] == u'_';
        EXPECT_FALSE(seenHashed && !hashed);
        seenHashed = seenHashed || hashed;
        // Two records with the same hash would fail here, since the lookup can return only one of
        // them.
        EXPECT_EQ(m->findByHash(c->hash), c);
    }
    EXPECT_EQ(m->findByName(u"VyrBase"), &VyrBase::classRecord);
}

}

// The engine's classes registered under their own names: each with its registry parent (empty for a root) and
// whether it can be made by number.
TEST(RuntimeClassManager, TheEngineRegistersItsNamedClassesWithTheirParentsAndFactories)
{
    struct Named {
        const char16_t* name;
        const char16_t* parent;
        bool factory;
    };
    const Named table[] = {
        {u"BasicLink", u"", true},
        {u"Camera", u"VyrBase", true},
        {u"Console", u"Context", false},
        {u"Context", u"VyrBase", true},
        {u"ContextBlender", u"Context", true},
        {u"ContextManager", u"Context", false},
        {u"ErrorManager", u"", false},
        {u"FileManager", u"", false},
        {u"FontCache", u"VyrBase", false},
        {u"FontCacheEntry", u"VyrBase", false},
        {u"FontGDI", u"VyrBase", false},
        {u"FontQuad", u"VyrBase", false},
        {u"Logger", u"", false},
        {u"Property", u"VyrBase", false},
        {u"PropertyArrayBase", u"Property", false},
        {u"PropertyBitflag", u"PropertyInt", false},
        {u"PropertyBool", u"Property", false},
        {u"PropertyClass", u"PropertyContainer", false},
        {u"PropertyContainer", u"Property", false},
        {u"PropertyDWORD", u"Property", false},
        {u"PropertyDouble", u"Property", false},
        {u"PropertyEnumBase", u"Property", false},
        {u"PropertyFloat", u"Property", false},
        {u"PropertyInt", u"Property", false},
        {u"PropertyPointer", u"Property", false},
        {u"PropertyRPCBase", u"PropertyContainer", false},
        {u"PropertyReferenceBase", u"PropertyPointer", false},
        {u"PropertySubObject", u"Property", false},
        {u"PropertyUColor", u"Property", false},
        {u"PropertyUString", u"Property", false},
        {u"Quad", u"Skin", true},
        {u"RPC", u"", true},
        {u"Renderable", u"VyrBase", true},
        {u"ResourceManager", u"", false},
        {u"Skin", u"VyrBase", true},
        {u"Sound", u"VyrBase", false},
        {u"SoundChannel", u"VyrBase", false},
        {u"Texture", u"VyrBase", false},
        {u"TimeKeeper", u"VyrBase", false},
        {u"VertexBuffer", u"VyrBase", true},
        {u"Vyr", u"", false},
        {u"VyrAudio", u"", false},
        {u"VyrBase", u"BasicLink", true},
        {u"VyrBasePointer", u"VyrBase", true},
        {u"VyrGraphics", u"", false},
        {u"VyrInput", u"", false},
        {u"VyrNetwork", u"", false},
    };
    const RuntimeClassManager& classes = *RuntimeClassManager::getInstance();
    for (const Named& named : table) {
        const std::string label(named.name, named.name + std::char_traits<char16_t>::length(named.name));
        const RuntimeClass* record = classes.findByName(named.name);
        // Ends the test on a missing class, because the next checks read through the record.
        ASSERT_NE(record, nullptr) << label;
        EXPECT_EQ(record->parent ? record->parent->name : u"", named.parent) << label;
        EXPECT_EQ(record->factory != nullptr, named.factory) << label;
    }
    // The engine's own replicated calls and root object stand under their hashes.
    for (const char16_t* hashed : {u"RPCSeedRandom", u"RPCNetDelete", u"RootObject", u"RPCSetState"}) {
        // The plain name must be absent, while the name formed from its hash is present.
        EXPECT_EQ(classes.findByName(hashed), nullptr);
        EXPECT_NE(classes.findByName(hashedClassName(classNameHash(hashed))), nullptr);
    }
}
