/*
 * Gives network tests objects whose state changes through calls: a public method wraps its
 * argument in a call object and invokes it, and the matching local_ method does the work on the
 * sides which that call class names. Random values come from the role's own generator inside those
 * bodies, so peers agree only while they run the same calls in the same order. describeWorld turns
 * the outcome into text that can be compared between roles.
 */
#include "TestWorld.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "core/TextUtils.h"
#include "net/Node.h"
#include "platform/sys/SystemRandom.h"

VYR_REGISTER(TestShip, VyrBase);
VYR_REGISTER(TestDrone, VyrBase);
VYR_REGISTER(TestCrate, VyrBase);
VYR_REGISTER(TestRoot, RootObject);
VYR_REGISTER(RPCTestShipConstruct, RPC);
VYR_REGISTER(RPCTestShipMove, RPC);
VYR_REGISTER(RPCTestShipSetPosition, RPC);
VYR_REGISTER(RPCTestCrateConstruct, RPC);
VYR_REGISTER(RPCTestLaunchDrones, RPC);

void TestShip::construct(int32_t ownerUID) { RPCTestShipConstruct(this, ownerUID).invoke(); }
void TestShip::local_construct(int32_t ownerUID)
{
    // The id travels as the call's signed argument and is cast back here, so one with its top bit
    // set survives.
    owner = uint32_t(ownerUID);
    // shipOf searches only the root's children, so a ship must hang there to be found.
    THEROLE->root->addChild(this);
}

void TestShip::move(int32_t dx) { RPCTestShipMove(this, dx).invoke(); }
// Runs on the server alone and sends the resulting position, not the step: with x at 10, a move of
// 5 makes every peer set 15.
void TestShip::local_move(int32_t dx) { setPosition(x + dx); }

void TestShip::setPosition(int32_t position) { RPCTestShipSetPosition(this, position).invoke(); }
void TestShip::local_setPosition(int32_t position)
{
    x = position;
    // Luck adds up over calls, so a peer that missed or repeated one still differs after its
    // position is right again.
    luck += int32_t(THEROLE->random.getI(1000));
}

void TestShip::netReplicate(Packet& packet)
{
    packet.doRaw32(owner);
    packet.doPackedInt(x);
    packet.doPackedInt(luck);
    VyrBase::netReplicate(packet);
}

void TestDrone::netReplicate(Packet& packet)
{
    packet.doPackedInt(value);
    VyrBase::netReplicate(packet);
}

void TestCrate::construct(int32_t v) { RPCTestCrateConstruct(this, v).invoke(); }
void TestCrate::local_construct(int32_t v)
{
    value = v;
    THEROLE->root->addChild(this);
}

void TestCrate::netReplicate(Packet& packet)
{
    packet.doPackedInt(value);
    VyrBase::netReplicate(packet);
}

void TestRoot::server_playerConnected(Node& node)
{
    auto* ship = new TestShip;
    // Registered first, because the construct call that follows names the ship as its target.
    THEROLE->registerObject(ship, 0);
    ship->construct(int32_t(node.nodeUID));
    // The seed comes from the system, so tests can compare peers with each other but cannot expect
    // fixed random values.
    seedRandom(systemRandom32());
}

uint32_t TestRoot::ownerOf(const VyrBase* object) const
{
    const auto* ship = dynamic_cast<const TestShip*>(object);
    return ship ? ship->owner : 0;
}

void TestRoot::launchDrones(int32_t count) { RPCTestLaunchDrones(this, count).invoke(); }
void TestRoot::local_launchDrones(int32_t count)
{
    // A launch names at most a few drones: a count from a peer (the role fuzzer sends any) would otherwise fill the
    // memory with them.
    constexpr int32_t kMostDrones = 64;
    // A count of 1000 launches 64; zero or a negative count launches none.
    for (int32_t i = 0; i < std::min(count, kMostDrones); ++i) {
        auto* drone = new TestDrone;
        THEROLE->registerObject(drone, 0);
        drone->value = int32_t(THEROLE->random.getI(1000));
        addChild(drone);
    }
}

TestShip* TestRoot::shipOf(uint32_t nodeUID) const
{
    for (BasicLink* child = firstChild; child; child = child->next) {
        auto* ship = dynamic_cast<TestShip*>(static_cast<VyrBase*>(child));
        if (ship && ship->owner == nodeUID) {
            return ship;
        }
    }
    return nullptr;
}

std::string describeWorld(const NetRole& role)
{
    // Copied into an ordered map so that equal worlds give equal text, whatever order the role's
    // own container has.
    std::map<int32_t, VyrBase*> sorted(role.objects.begin(), role.objects.end());
    std::ostringstream out;
    out << "next " << role.nextObjectUID << "\n";
    for (const auto& [uid, object] : sorted) {
        VyrBase* parent = object->getParent();
        out << uid << " " << wideToUtf8(object->getClass()->getName()) << " parent "
            << (parent ? parent->objectUID : 0);
        if (auto* ship = dynamic_cast<TestShip*>(object)) {
            out << " owner " << ship->owner << " x " << ship->x << " luck " << ship->luck;
        } else if (auto* drone = dynamic_cast<TestDrone*>(object)) {
            out << " value " << drone->value;
        } else if (auto* crate = dynamic_cast<TestCrate*>(object)) {
            out << " value " << crate->value;
        }
        out << "\n";
    }
    return out.str();
}

bool isTestWorldClass(const RuntimeClass& c)
{
    return &c == &TestShip::classRecord || &c == &TestDrone::classRecord || &c == &TestCrate::classRecord ||
           &c == &TestRoot::classRecord;
}
