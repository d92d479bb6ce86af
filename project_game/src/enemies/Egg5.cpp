/*
 * Flies an egg in a straight line at constant velocity and lets the server decide how it ends.
 * local_launch turns angle and speed into the velocity and picks a frame and scale for the size.
 * Each tick moves the egg first, then the server tests the new position against the view, the
 * ground line and the players' circles, in that order.
 */
#include "enemies/Egg5.h"

#include <cmath>

#include "scene/ContextBlender.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/Vyr.h"
#include "base/EffectSupport.h"
#include "effects/EggBreakEffect.h"
#include "effects/ShowEffect.h"
#include "enemies/Egg5Calls.h"
#include "enemies/EnemyLook.h"
#include "media/Camera.h"
#include "media/Texture.h"
#include "media/VyrGraphics.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "base/ReplicatedArguments.h"
#include "base/SessionWorld.h"

VYR_REGISTER(Egg5, Bullet);

namespace {
constexpr float kEgg5BreakSpread = 16;
constexpr float kEgg5GroundMargin = 12.5f;
constexpr float kEgg5WholeSize = 1.01f;

// How far the game camera stands back, relative to the default distance of half the screen's width.
float cameraDistance(const SessionWorld& world)
{
    const Camera* camera = world.viewCamera();
    const VyrGraphics* graphics = vyr->pVyrGraphics;
    if (!camera || !graphics || graphics->virtualWidth == 0) {
        return 1.0f;
    }
    // At a virtual width of 1280, a camera z of -640 gives 1 and -1280 gives 2.
    return camera->position.z / (-static_cast<float>(graphics->virtualWidth) / 2);
}
}

Egg5::Egg5()
{
    // A random fraction of 0.25 gives an offset of -12.
    breakOffset = kEgg5BreakSpread * randomFraction() - kEgg5BreakSpread;
    setSkin(findFrame(u"egg:0"));
}

void Egg5::launch(const V3& at, float angle, float speed, float size, bool firstFrame)
{
    RPCEgg5Launch(this, at, angle, speed, size, firstFrame).invoke();
}

void Egg5::local_launch(const V3& at, float angle, float speed, float size, bool firstFrame)
{
    playerOwner.set(nullptr);
    heading = angle;
    direction = V3(std::cos(angle), std::sin(angle), 0);
    position = at;
    velocity = direction * speed;
    rotation.z = angle;
    const Texture* sheet = findSheet(u"egg");
    const auto frames = static_cast<int32_t>(sheet->skins.size());
    float drawn = size;
    int32_t frame = 0;
    // Frames come in pairs, and each step to the next pair halves the scale. On a sheet of six
    // frames, size 3 goes through 1.5 to 0.75 and ends at frame 4. The limit stops at the last
    // pair, so a very large egg keeps a scale above 1.
    while (drawn > kEgg5WholeSize && frame < frames - 2) {
        drawn /= 2;
        frame += 2;
    }
    scale = V3(drawn, drawn, drawn);
    frame += firstFrame ? 0 : 1;
    // If the sheet lacks the second frame of the pair, the egg keeps the skin it has.
    if (frame < frames) {
        setSkin(sheet->skins[static_cast<size_t>(frame)]);
    }
    onXformChanged();
}

void Egg5::netReplicate(Packet& packet)
{
    Bullet::netReplicate(packet);
    // The velocity is sent because tick moves the egg by it on the receiving peer too.
    ReplicatedArguments::carryPlanar(packet, velocity);
}

float Egg5::groundLine() const
{
    const SessionWorld& world = *SessionWorld::current();
    const float zoom = world.zoomFactor != 0 ? world.zoomFactor : 1.0f;
    // At camera distance 1 and zoom 1 the margin is 25, so an offset of -10 puts the line at the
    // bottom value plus 15. Needs a current SessionWorld, which server_test checks before calling.
    return world.visibleRect.bottom + kEgg5GroundMargin * (1 + cameraDistance(world) / zoom) + breakOffset;
}

void Egg5::tick(double time, double dt)
{
    position += velocity * static_cast<float>(dt);
    onXformChanged();
    {
        ServerOnlyScope scope;
        if (!scope.skip) {
            checkServerRole(VYR_SITE);
            server_test();
        }
    }
    Bullet::tick(time, dt);
}

void Egg5::server_test()
{
    SessionWorld* world = SessionWorld::current();
    if (!THEROLE || !world || bPendingDelete) {
        return;
    }
    // Tested first, so an egg that leaves the view goes without a splash.
    if (server_removeWhenOutOfView()) {
        return;
    }
    if (position.y < groundLine()) {
        // Sent before the egg is marked for deletion, because local_breakOnGround reads the
        // position from the egg itself.
        breakOnGround();
        bPendingDelete = true;
        return;
    }
    // Reached just by an egg still in flight; one that broke in this tick hurts nobody.
    server_hitFirst(world->playerCircles, 0, true);
}

void Egg5::breakOnGround() { RPCEgg5BreakOnGround(this).invoke(); }

void Egg5::local_breakOnGround()
{
    const V3 at = position;
    showEffect(&SessionScene::particleGroup, [&] { return new EggBreakEffect(at.x, at.y, at.z); });
    playNamedSoundAt(u"eggBreakSound", at, -0.25f, 0.0f);
}
