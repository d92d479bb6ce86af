/*
 * Provokes failing checks on the server of a hosted game and compares the text of each fatal
 * report with the function expected in it, and in the second test with the file too. The first
 * test readies an object while registration still works, then runs one step of it with
 * registration refused. The second leaves registration alone and runs bodies that break a
 * condition themselves. Both keep their cases as closures in a table, so a row does nothing until
 * the loop reaches it.
 */
#include <functional>
#include <string>

#include "base/Weapon.h"
#include "core/ErrorManager.h"
#include "core/TextUtils.h"
#include "enemies/BulletTaperChainedBeam3.h"
#include "net/NetRole.h"
#include "player/BulletFluGlop.h"
#include "player/BulletRocket.h"
#include "support/ArmsFixture.h"
#include "support/FatalMessage.h"

namespace {

// A hosted game whose player 0 flies a ship, where each failed check names the function and file that run it.
class FailedCheckLabelTest : public ArmsFixture {
protected:
    void SetUp() override
    {
        ArmsFixture::SetUp();
        ship = shipWithAllResources(V3(0, -150, 0));
    }

    Weapon* install(int32_t type)
    {
        // The weapon is read back from the ship two frames later, so callers get what the ship
        // holds by then.
        onServer([&] { ship->installWeapon(type, 3); });
        frames(2);
        return ship->getWeapon();
    }

    template <class T>
    T* ownedShot()
    {
        return fire<T>(true, [&](T* shot) { shot->launch(playerOf(0), V3(0, 0, 0), 0, 0); });
    }

    // The server's message of the body run while the role takes no new objects.
    std::u16string refusedOnServer(const std::function<void()>& body)
    {
        std::u16string message;
        onServer([&] {
            // The flag is off only around the body and is set back to true, not to its earlier
            // value, because the next row's ready step has to create objects again.
            THEROLE->bAllowNewObjectRegistations = false;
            message = fatalMessage(body);
            THEROLE->bAllowNewObjectRegistations = true;
        });
        return message;
    }

    PlayerObject* ship = nullptr;
};

TEST_F(FailedCheckLabelTest, ARefusedRegistrationNamesTheBodyThatMakesTheObject)
{
    // Each row readies the object whose body then runs while the role takes no new objects.
    struct Row {
        // Two stages: calling ready does the set-up and returns the body to test. In one stage,
        // the set-up itself could trip the check and put another function in the report.
        std::function<std::function<void()>()> ready;
        const char16_t* function;
    };
    const auto levelOf = [&](int32_t type) {
        return [this, type]() -> std::function<void()> {
            Weapon* weapon = install(type);
            return [weapon] { weapon->local_setPowerLevel(4); };
        };
    };
    const auto fireOf = [&](int32_t type) {
        return [this, type]() -> std::function<void()> {
            Weapon* weapon = install(type);
            return [weapon] { weapon->local_fire(V3(0, -130, 0), 0); };
        };
    };
    const auto hitOf = [](const std::function<Bullet*()>& shot) {
        // The factory is captured by copy, since the std::function passed in is a temporary that
        // is gone before the loop runs the row.
        return [shot]() -> std::function<void()> {
            Bullet* bullet = shot();
            return [bullet] { bullet->local_onCollideAt(nullptr, V3()); };
        };
    };
    const Row rows[] = {
        {levelOf(Weapon::LASER), u"WeaponLaser::local_setPowerLevel"},
        {levelOf(Weapon::UZI), u"WeaponUzi::local_setPowerLevel"},
        {levelOf(Weapon::PLASMA), u"WeaponPlasma::local_setPowerLevel"},
        {fireOf(Weapon::SWARM), u"WeaponSwarm::local_fire"},
        {fireOf(Weapon::ION), u"WeaponIon::local_fire"},
        {fireOf(Weapon::FORK), u"WeaponFork::local_fire"},
        {fireOf(Weapon::GATLING), u"WeaponGatling::local_fire"},
        {fireOf(Weapon::HYPERGUN), u"WeaponHyperGun::local_fire"},
        {fireOf(Weapon::MACHINEGUN), u"WeaponMachineGun::local_fire"},
        {hitOf([this] { return ownedShot<BulletFluGlop>(); }), u"BulletFluGlop::local_onCollideAt"},
        {hitOf([this] { return ownedShot<BulletRocket>(); }), u"BulletRocket::local_onCollideAt"},
        {[this]() -> std::function<void()> { return [this] { serverController().createWaveObject(); }; },
         u"GameController::createWaveObject"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(wideToUtf8(row.function));
        // The argument is evaluated before refusedOnServer starts, so ready still runs with
        // registration allowed.
        const std::u16string message = refusedOnServer(row.ready());
        // The prefix and the closing "()" pin the whole name, as in "Function:
        // WeaponIon::local_fire()", so a longer name cannot match.
        EXPECT_NE(message.find(u"Statement: THEROLE->bAllowNewObjectRegistations\n Function: " +
                               std::u16string(row.function) + u"()"),
                  std::u16string::npos)
            << wideToUtf8(message);
    }
}

TEST_F(FailedCheckLabelTest, AChecksFunctionAndFileAreThoseOfTheClassThatRunsIt)
{
    struct Row {
        std::function<void()> body;
        const char16_t* report;
    };
    const auto waveAt = [&](int32_t wave) {
        return [this, wave] {
            serverController().wave = wave;
            serverController().createWaveObject();
        };
    };
    const char16_t* const unknownWave =
        u"Error: Unknown wave.\n Function: GameController::createWaveObject()\n File: GameController.cpp";
    const Row rows[] = {
        {waveAt(120), unknownWave},
        {waveAt(-1), unknownWave},
        {[&] {
             // The object is a BulletTaperChainedBeam3, yet the report must name BulletTaper, the
             // class whose netPostReplicate runs the check.
             BulletTaperChainedBeam3 beam;
             beam.pRefQuad = nullptr;
             beam.netPostReplicate();
         },
         u"Statement: classprop_pRefQuad != NULL\n Function: BulletTaper::netPostReplicate()\n File: BulletTaper.cpp"},
    };
    for (const Row& row : rows) {
        std::u16string message;
        onServer([&] { message = fatalMessage(row.body); });
        EXPECT_NE(message.find(row.report), std::u16string::npos) << wideToUtf8(message);
    }
    // The last waveAt row leaves wave at -1.
    serverController().wave = 0;
}

}  // namespace
