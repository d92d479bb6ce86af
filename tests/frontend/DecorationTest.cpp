/*
 * Checks the moving decorations of the menus: snow around a camera, a wobbling ring cut from a
 * picture, the logo with its twirls, and the splash screen. Snow, ring and logo are mostly ticked
 * by hand with chosen times, so their positions, colours and vertices can be worked out exactly.
 * The splash screen runs on the screen stack instead, frame by frame, because its end is what
 * matters.
 */
#include <cmath>

#include "core/ResourceManager.h"
#include "frontend/ContextLogoSplash.h"
#include "frontend/MenuFixture.h"
#include "frontend/Logo.h"
#include "widgets/RingPulse.h"
#include "widgets/RingShape.h"
#include "widgets/ContextSnow.h"
#include "widgets/SnowParticles.h"
#include "media/Camera.h"
#include "media/Quad.h"
#include "media/Texture.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"

namespace {

using Decorations = MenuFixture;

const Quad& frameOf(const char16_t* texture)
{
    auto* quad = dynamic_cast<Quad*>(FIND_RESOURCE(Texture, texture)->skins[0]);
    EXPECT_TRUE(quad);
    return *quad;
}

}  // namespace

TEST_F(Decorations, SnowMakesFlakesByDensity)
{
    Camera camera;
    // The count is 128 times the density without its fraction: 0.01 gives 1.28 and so a single
    // flake.
    for (auto [density, flakes] : {std::pair{1.0f, 128}, {0.01f, 1}, {0.0f, 0}}) {
        SnowParticles snow(&camera, 1, density);
        EXPECT_EQ(snow.count, flakes) << density;
        EXPECT_EQ(snow.flakes.size(), static_cast<size_t>(flakes)) << density;
    }
}

// The menus' snow layer falls in every edition the static configuration names.
TEST_F(Decorations, TheSnowLayerSnowsInEveryEdition)
{
    const bool edition = vyr->bHoliday;
    for (const bool holiday : {false, true}) {
        vyr->bHoliday = holiday;
        ContextSnow layer;
        // The total keeps running, so only the difference belongs to this layer.
        const int32_t before = vyr->renderablesTotal;
        layer.doRender();
        EXPECT_EQ(vyr->renderablesTotal - before, 128) << holiday;
    }
    vyr->bHoliday = edition;
}

TEST_F(Decorations, SnowDriftsAndStaysAroundItsCamera)
{
    Camera camera;
    SnowParticles snow(&camera, 2, 1);
    // The area is as many screens wide and high as the scale given to the flakes, here 2, with the
    // camera in its middle.
    const float w = 2.0f * static_cast<float>(vyr->pVyrGraphics->virtualWidth);
    const float h = 2.0f * static_cast<float>(vyr->pVyrGraphics->virtualHeight);
    const V3 before = snow.flakes[0]->home;
    snow.tick(0, 0.5);
    // The first flake lies inside the area, so it only drifts: left 8 and up 16 per second.
    EXPECT_FLOAT_EQ(snow.flakes[0]->home.x, before.x - 4);
    EXPECT_FLOAT_EQ(snow.flakes[0]->home.y, before.y + 8);
    EXPECT_EQ(snow.flakes[0]->position, snow.flakes[0]->home);

    // The camera jumps far away without the flakes being told; the short ticks that follow have to
    // bring them all around its new place.
    camera.position = V3(5000, -3000, camera.position.z);
    for (int i = 0; i < 10; ++i) {
        snow.tick(0, 0.01);
    }
    for (const auto& flake : snow.flakes) {
        EXPECT_LE(std::fabs(flake->home.x - 5000), w / 2 + 1);
        EXPECT_LE(std::fabs(flake->home.y + 3000), h / 2 + 1);
        EXPECT_NE(flake->pSkin, nullptr);
    }
}

TEST_F(Decorations, RingMapsTheRimToThePictureEdgeAndWobbles)
{
    const Quad& logo = frameOf(u"quorvane");  // wider than high
    RingPulse pulse(logo, 0.5f, 2.0);
    RingShape& ring = *pulse.ring();
    const float halfU = std::fabs(logo.uvRight - logo.uvLeft) / 2;
    const float halfV = std::fabs(logo.uvBottom - logo.uvTop) / 2;
    // The rim has 64 segments, so 16 is a quarter turn and 48 three quarters. At the sides the rim
    // reaches half the picture's width, at top and bottom half its height.
    EXPECT_FLOAT_EQ(ring.radial[0], halfU);
    EXPECT_FLOAT_EQ(ring.radial[16], halfV);  // a quarter turn: straight up to the top edge
    EXPECT_FLOAT_EQ(ring.radial[48], halfV);
    // Vertex 0 is the centre and segment n is vertex n + 1, so v[17] belongs to segment 16. v[65]
    // repeats v[1] to close the ring.
    const Vertex* v = ring.vertexBuffer.pVertices.get();
    EXPECT_FLOAT_EQ(v[0].u, (logo.uvLeft + logo.uvRight) / 2);
    EXPECT_FLOAT_EQ(v[17].v, (logo.uvTop + logo.uvBottom) / 2 - halfV) << "texture v runs downward";

    pulse.tick(0, 0.25);
    const float texWidth = static_cast<float>(logo.pTexture->width);
    // The factor is 1 + 0.25 + 0.125, as the cosine of phase 0 is 1 for both lobes.
    EXPECT_FLOAT_EQ(v[1].x, 1.375f * halfU * texWidth);  // phase 0: both lobes at their crest on segment 0
    EXPECT_NEAR(v[1].y, 0, 1e-3);
    EXPECT_EQ(v[65].x, v[1].x);
    // A spin of 0.5 over a step of 0.25 seconds.
    EXPECT_FLOAT_EQ(pulse.rotation.z, 0.125f);
    // The phase is the time given times the pulse's speed: 1 * 2.0.
    pulse.tick(1, 0.25);  // phase 2
    EXPECT_FLOAT_EQ(v[1].x, (1 + 0.25f * std::cos(2.0f) + 0.125f * std::cos(2.0f)) * halfU * texWidth);

    pulse.color = 0xFF102030;
    ring.draw(&pulse);
    EXPECT_EQ(v[0].color, 0xFF102030u) << "the centre takes the object's colour";
    EXPECT_EQ(v[1].color, 0xFFFFFFFFu) << "the rim stays white";
}

TEST_F(Decorations, LogoTwirlsGrowAfterTheFadeInAndShareTheAlpha)
{
    Logo logo;
    logo.fadeIn = 1;
    logo.tick(0, 0.5);
    EXPECT_EQ(logo.picture.color >> 24, 127u);
    EXPECT_EQ(logo.twirlShadow.color, 0x7F000000u) << "the shadow stays black";
    EXPECT_FLOAT_EQ(logo.twirl.scale.x, 0);
    // Elapsed time adds up the steps, 0.5 + 1.0, whatever the first argument says. The twirls grow
    // to 3 in the second after the fade-in, so half way they are at 1.5.
    logo.tick(1, 1.0);  // elapsed 1.5: half way through the growth
    EXPECT_FLOAT_EQ(logo.twirl.scale.x, 1.5f);
    EXPECT_FLOAT_EQ(logo.twirl.rotation.z, -0.25f);
    logo.tick(2, 1.0);
    EXPECT_FLOAT_EQ(logo.twirlShadow.scale.y, 3);
    EXPECT_EQ(logo.twirl.color >> 24, 255u);

    logo.setPosition(V3(0, 100, 0));
    // Element 13 of the matrix holds the shift along y.
    EXPECT_FLOAT_EQ(logo.twirl.parentMatrix.m[13], 100) << "the parts follow the logo";
}

TEST_F(Decorations, LogoSplashEndsByItselfOrOnFire)
{
    auto* splash = manager->push(new ContextLogoSplash());
    int frames = 0;
    // The limit of 100 frames ends the loop even if the splash never closes.
    while (manager->lastChild == splash && frames < 100) {
        frame(0.1);
        ++frames;
    }
    EXPECT_NEAR(frames, 36, 2) << "three and a half seconds";

    splash = manager->push(new ContextLogoSplash());
    frame(0.1);
    frame(0.1);
    // Only 0.4 seconds pass in this part, far less than the splash lasts by itself, so it must be
    // the key that ends it.
    vyr->pInput->setScriptedCode(57, true);
    frame(0.1);
    vyr->pInput->setScriptedCode(57, false);
    frame(0.1);
    EXPECT_NE(manager->lastChild, splash);
}
