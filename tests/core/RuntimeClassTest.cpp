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
    EXPECT_EQ(order, (std::vector<std::u16string>{u"Qua", u"Quad", u"RPC", u"Renderable", u"_00016765"}));
    EXPECT_FALSE(scratch.bBadClasses);
    EXPECT_EQ(scratch.getByIndex(5), nullptr);
    EXPECT_EQ(scratch.getByIndex(-1), nullptr);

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
        EXPECT_EQ(m->findByHash(c->hash), c);
    }
    EXPECT_EQ(m->findByName(u"VyrBase"), &VyrBase::classRecord);
}

}
