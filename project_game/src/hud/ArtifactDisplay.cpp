/*
 * Plays a short timed show of one picture with two rings. Each tick turns the time in the state
 * into a scale, and the transform that results is passed on to the rings in onXformChanged. The
 * rings are members and not children, so tick and render call them explicitly.
 */
#include "hud/ArtifactDisplay.h"

#include "base/EffectSupport.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "media/Quad.h"
#include "media/Texture.h"
#include "media/VyrGraphics.h"
#include "widgets/RingPulse.h"

VYR_REGISTER(ArtifactDisplay, Renderable);

namespace {

constexpr double kArtifactGrowTime = 0.5;
constexpr float kCoronaSpinRate = 0.1f;
constexpr double kCoronaPhaseRate = 1.0;

std::unique_ptr<RingPulse> makeArtifactCorona(const char16_t* frame, float scale, UColor colour)
{
    auto ring =
        std::make_unique<RingPulse>(*static_cast<const Quad*>(findFrame(frame)), kCoronaSpinRate, kCoronaPhaseRate);
    ring->scale = V3(scale, scale, 1);
    ring->color = colour;
    // The scale was written straight into the field, so the ring has to be told to bring its
    // transform up to date.
    ring->onXformChanged();
    return ring;
}

}  // namespace

ArtifactDisplay::ArtifactDisplay(int32_t artifact)
    : corona1(makeArtifactCorona(u"godcorona1:0", 1.5f, 0xFFFF8000)),
      corona2(makeArtifactCorona(u"godcorona2:0", 1.0f, 0xFFFFFF00))
{
    const std::vector<Skin*>& pictures = FIND_RESOURCE(Texture, u"artifacts")->skins;
    // at() throws for an index without a picture.
    setSkin(pictures.at(size_t(artifact)));
    position = V3(0, static_cast<float>(-(vyr->pVyrGraphics->virtualHeight / 4)), 0);
    setScaleXY(0);
}

ArtifactDisplay::~ArtifactDisplay() = default;

float ArtifactDisplay::scaleAt(double s)
{
    if (s < kHiddenUntil) {
        return 0;
    }
    if (s < kHiddenUntil + kArtifactGrowTime) {
        const double u = (s - kHiddenUntil) / kArtifactGrowTime;
        // Growth is fast at first and slows towards full size: at 2.25 seconds u is 0.5 and the
        // scale 0.75.
        return static_cast<float>(1 - (1 - u) * (1 - u));
    }
    if (s < kShrinkFrom) {
        return 1;
    }
    const double u = (s - kShrinkFrom) / kArtifactGrowTime;
    // Shrinking mirrors the growth: at 8.75 seconds the scale is 0.25. Beyond 9 seconds the square
    // would rise again, so callers must stop at kGone, as tick does.
    return static_cast<float>((1 - u) * (1 - u));
}

void ArtifactDisplay::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    if (timeInState >= kGone) {
        bPendingDelete = true;
    } else {
        setScaleXY(scaleAt(timeInState));
    }
    corona1->tick(time, dt);
    corona2->tick(time, dt);
}

void ArtifactDisplay::render()
{
    corona1->render();
    corona2->render();
    Renderable::render();
}

void ArtifactDisplay::onXformChanged()
{
    Renderable::onXformChanged();
    // The constructor's first placement comes before the rings exist.
    for (RingPulse* ring : {corona1.get(), corona2.get()}) {
        if (ring) {
            ring->setParentMatrix(xform);
        }
    }
}
