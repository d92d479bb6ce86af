#include "objects/CollectiblePopcorn.h"

#include <algorithm>

#include "base/GameSounds.h"
#include "base/PlayerInfo.h"
#include "core/Packet.h"
#include "core/RandomSeed.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "media/Sound.h"
#include "media/Texture.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRole.h"
#include "objects/CollectibleCalls.h"
#include "objects/CollectiblePopcornCalls.h"

namespace {

// A spin of 0.25 to 1 turn-radians per second in a random sense: the sense from bit 16 of one state of the local
// generator, the magnitude from the next.
float randomSpin()
{
    const float sign = (localRandom() & 1) != 0 ? 1.0f : -1.0f;
    return sign * (0.25f + 0.75f * static_cast<float>(localRandom()) / 65536.0f);
}

}  // namespace

VYR_REGISTER(CollectiblePopcorn, CollectibleGravityBounce);
GAME_REGISTER_OWN_CALL(RPCCollectiblePopcornCollect, CollectiblePopcorn, RPCCollectibleCollect);

CollectiblePopcorn::CollectiblePopcorn() : animation(FIND_RESOURCE(Texture, u"popcorn")), spinRate(randomSpin())
{
    bBounces = 0;
    points = 1000;
}

void CollectiblePopcorn::setup(const V3& at, float newScale) { RPCCollectiblePopcornSetup(this, at, newScale).invoke(); }

void CollectiblePopcorn::local_setup(const V3& at, float newScale)
{
    launch(at);
    frameIndex = static_cast<int32_t>(THEROLE->random.getI(static_cast<uint32_t>(frameCount())));
    scale.x = scale.y = newScale;
    onXformChanged();
}

void CollectiblePopcorn::netPostReplicate()
{
    if (frameCount() == 0) {
        return;  // made by class outside a running game: there is nothing to show
    }
    setSkin(animation->skins[static_cast<size_t>(frameIndex)]);
}

int32_t CollectiblePopcorn::frameCount() const { return animation ? static_cast<int32_t>(animation->skins.size()) : 0; }

void CollectiblePopcorn::tick(double time, double dt)
{
    CollectibleGravityBounce::tick(time, dt);
    ClientOnlyScope scope;
    if (!scope.skip) {
        rotation.z = spinRate * static_cast<float>(time);
        onXformChanged();
    }
}

void CollectiblePopcorn::onCollected(CollisionCircle* circle)
{
    CollectibleGravityBounce::onCollected(circle);
    PlayerInfo* player = playerOf(circle);
    if (bGivesFood && player) {
        player->collectFood(player->food + 1);
    }
    playSoundAt(FIND_RESOURCE(Sound, u"eatSmall1"), position, -0.25f, 0.25f);
}

void CollectiblePopcorn::netReplicate(Packet& packet)
{
    CollectibleGravityBounce::netReplicate(packet);
    // A frame the sheet does not hold refuses the copy.
    packet.doPackedIntIn(frameIndex, 0, std::max(frameCount() - 1, 0));
}
