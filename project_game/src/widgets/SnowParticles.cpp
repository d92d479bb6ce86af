/*
 * Scatters a fixed set of flakes around the origin, then each tick wraps them round the camera,
 * drifts them and picks their frame from a running phase. Every flake carries its own home
 * position, which tick changes and then copies to the drawn position, so render only has to draw.
 * The camera pointer is first read in tick and must stay valid from then on.
 */
#include "widgets/SnowParticles.h"

#include <cmath>
#include <numbers>

#include "core/RandomSeed.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "media/Camera.h"
#include "media/Texture.h"
#include "media/VyrGraphics.h"
#include "core/MathConstants.h"

namespace {
constexpr float kFlakeTurn = 2.0707965f;
constexpr UColor kFlakeColour = 0x80FFFFFF;
constexpr float kDriftX = -8;
constexpr float kDriftY = 16;
constexpr float kPhaseRate = 2;

float fraction() { return static_cast<float>(localRandom()) / 65536.0f; }

// Moves v by one span toward the centre when it has left the span around it.
void wrapAround(float& v, float centre, float span)
{
    if (v < centre - span / 2) {
        v += span;
    }
    if (v > centre + span / 2) {
        v -= span;
    }
}

}  // namespace

// The count is cut to a whole number: a density of 0.3 gives 38 flakes from 38.4.
SnowParticles::SnowParticles(Camera* camera_, float areaScale_, float density)
    : camera(camera_), count(static_cast<int32_t>(128 * density)), areaScale(areaScale_),
      texture(FIND_RESOURCE(Texture, u"snowFlake"))
{
    const int32_t depth = vyr->pVyrGraphics->virtualWidth / 3;
    for (int32_t i = 0; i < count; ++i) {
        auto flake = std::make_unique<Flake>();
        flake->phase = fraction() * kTwoPi;
        flake->home.z = fraction() * static_cast<float>(-depth);
        flake->home.y = -areaHeight() / 2 + fraction() * areaHeight();
        flake->home.x = -areaWidth() / 2 + fraction() * areaWidth();
        flake->scale = V3(0.5f, 0.5f, 1);
        flake->rotation.z = kFlakeTurn;
        flake->color = kFlakeColour;
        flake->setPosition(flake->home);
        flakes.push_back(std::move(flake));
    }
}

SnowParticles::~SnowParticles() = default;

float SnowParticles::areaWidth() const { return areaScale * static_cast<float>(vyr->pVyrGraphics->virtualWidth); }
float SnowParticles::areaHeight() const { return areaScale * static_cast<float>(vyr->pVyrGraphics->virtualHeight); }

void SnowParticles::tick(double, double dt)
{
    const auto step = static_cast<float>(dt);
    const auto frames = static_cast<int32_t>(texture->skins.size());
    for (const std::unique_ptr<Flake>& flake : flakes) {
        V3& p = flake->home;
        // Wrapping shifts by at most one span a tick, so after a camera jump of several spans the
        // flakes need several ticks to catch up.
        wrapAround(p.x, camera->position.x, areaWidth());
        wrapAround(p.y, camera->position.y, areaHeight());
        flake->phase = std::fmod(flake->phase + kPhaseRate * step, kTwoPi);
        p.x += kDriftX * step;
        p.y += kDriftY * step;
        // Scales the phase to an index: with 9 frames, a phase of pi gives 8 * 0.5 = 4.
        const auto frame = static_cast<int32_t>(static_cast<float>(frames - 1) * flake->phase / kTwoPi);
        // A texture without skins fails the range test, and a null skin leaves the flake showing
        // its previous one.
        if (frame >= 0 && frame < frames && texture->skins[static_cast<size_t>(frame)] != nullptr) {
            flake->pSkin = texture->skins[static_cast<size_t>(frame)];
        }
        flake->setPosition(p);
    }
}

void SnowParticles::render()
{
    for (const std::unique_ptr<Flake>& flake : flakes) {
        flake->render();
    }
}
