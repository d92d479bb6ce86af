#include <functional>

#include "CraftSession.h"
#include "core/Packet.h"

namespace {

// Copies of objects that a server (or someone posing as one) sends a client; a copy that does not hold is
// refused and leaves the client running with what it had.
class HostileCopy : public CraftSession {
protected:
    // Writes the server's copy of the object with `tamper` applied around the write, then hands the bytes to
    // the client as a message from outside.
    void deliverCopy(VyrBase& object, const std::function<void(bool before)>& tamper)
    {
        Packet written(Packet::KIND_NETWORK);
        onServer([&] {
            uint8_t code = NetRole::COPYOBJ;
            written.doBits(code, 2);
            uint32_t uid = uint32_t(object.objectUID);
            written.doPackedUInt(uid);
            tamper(true);
            object.netReplicate(written);
            tamper(false);
        });
        Packet message(Packet::KIND_NETWORK, written.contentLength());
        message.loadFrom(written.data(), size_t(written.contentLength()));
        onClient([&] { client().processMessage(message); });
    }
};

TEST_F(HostileCopy, ACircleListNamingAnotherKindOfObjectIsRefused)
{
    TestCraft* craft = spawnCraft(true, 0, 0, 1, 5);
    VyrBase* decoy = nullptr;
    onServer([&] {
        decoy = new VyrBase;
        registerNewObject(decoy);
    });
    frames(3);
    TestCraft* copy = copyOn(client(), craft);
    ASSERT_NE(copyOn(client(), decoy), nullptr);
    deliverCopy(*craft, [&](bool before) {
        before ? craft->collisionCircles.addChild(decoy) : craft->collisionCircles.removeChild(decoy);
    });
    EXPECT_EQ(copy->collisionCircles.countChildren(), 1);
    EXPECT_EQ(copyOn(client(), decoy)->getParent(), nullptr);
    // The client goes on with the game.
    onServer([&] { craft->setIntangible(true); });
    frames(3);
    EXPECT_TRUE(copy->intangible);
}

TEST_F(HostileCopy, ADifficultyOutOfRangeIsRefused)
{
    GameController& controller = serverController();
    deliverCopy(controller, [&](bool before) { controller.difficulty = before ? 7 : 0; });
    EXPECT_EQ(controllerOf(client()).difficulty, 0);
    onClient([] { EXPECT_EQ(GameObject::calcFinalPoints(10), 10); });
}

}  // namespace
