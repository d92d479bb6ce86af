// The replicated-call classes the game registers, read from the class registry. Every copy of the program numbers
// its classes from the same registrations, so a call class that is added or dropped changes the numbers on the wire.
#include <gtest/gtest.h>

#include <string>

#include "core/RuntimeClass.h"
#include "core/RuntimeClassManager.h"
#include "net/RPC.h"

namespace {

// The engine's own call classes: the object model's seven, the shared random source's seeding and the net deletion.
bool isEngineCall(const RuntimeClass& record)
{
    static const char16_t* const kEngineCalls[] =
        {u"RPCDeleteChildren", u"RPCAddChild",  u"RPCRemoveChild", u"RPCNetPostReplicate", u"RPCNetPostReplicateLate",
         u"RPCSetState",       u"RPCGotoState", u"RPCSeedRandom",  u"RPCNetDelete"};
    for (const char16_t* name : kEngineCalls) {
        if (record.hash == classNameHash(name)) {
            return true;
        }
    }
    return false;
}

// The test programs' own fixtures register call classes under readable names that begin with "RPCTest".
bool isFixtureCall(const RuntimeClass& record) { return record.name.starts_with(u"RPCTest"); }

TEST(CallClassRegistry, TheGameRegistersEachOfItsCallClassesOnce)
{
    RuntimeClassManager& registry = *RuntimeClassManager::getInstance();
    registry.buildClassArray();
    EXPECT_FALSE(registry.bBadClasses) << "two classes share a registered name";

    size_t engineCalls = 0;
    size_t gameCalls = 0;
    for (const RuntimeClass* record = registry.head; record; record = record->next) {
        if (record->parent != &RPC::classRecord || isFixtureCall(*record)) {
            continue;
        }
        ++(isEngineCall(*record) ? engineCalls : gameCalls);
    }
    EXPECT_EQ(engineCalls, 9u);
    // One class per replicated method of a game class, and the own classes that subclasses register for the bodies
    // they inherit or override (weapons, satellites, the super weapon, waves, collectibles, add-ons, the ship,
    // enemies, groups, barriers and bosses).
    EXPECT_EQ(gameCalls, 602u);
}

}  // namespace
