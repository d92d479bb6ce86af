#pragma once
#include <array>
#include <cstdint>

#include "effects/SpaceshipExhaust.h"
#include "media/Renderable.h"

class Texture;
struct PlayerPaint;

// A player's ship drawn as seven stacked sprite layers (hull, cockpit, three paint jobs, two speculars)
// that show the same frame of their sheets, chosen from the banking and the facing, an exhaust at the tail
// and two small flames whose place follows the banking. The layers are members drawn on the visual's
// transform.
class SpaceshipVisual : public Renderable {
    VYR_CLASS(SpaceshipVisual)
public:
    enum Layer : int32_t {
        LAYER_PLAIN, LAYER_COCKPIT, LAYER_FUSELAGE, LAYER_PODS, LAYER_WING, LAYER_SPECULAR, LAYER_SPECULAR2, kLayers
    };
    enum BankMode : int32_t { BANK_PLAY = 0, BANK_CUSTOMIZE = 1, BANK_FACING = 2 };
    static constexpr int32_t kColours = 9;

    SpaceshipVisual();

    void loadClassicSprites();
    // c1..c7 the layers in layer order; c8 with half its alpha both flames; c8 and c9 the exhaust's colours.
    void setPaintColours(const std::array<uint32_t, kColours>& colours);
    // Patterns 1..4 (pods 1..3) pick a paint-job sheet; any other number leaves the layer without one.
    void setPaintjob(int32_t fuselage, int32_t pods, int32_t wing);
    // The colours and patterns of a paint record.
    void setPaint(const PlayerPaint& paint);
    // The exhaust's thrust at the power: flame length 32 for the classic ship, 64 for the second style; a
    // visual without sprites leaves it.
    void setExhaustMode(float power);
    // The bank (clamped to -1..1) and the frame it and the facing choose.
    void setBank(float newBank, int32_t mode);

    void tick(double time, double dt) override;
    // The exhaust, the flames (with detail), then the layers: plain, cockpit, specular, the paints, second specular.
    void render() override;
    void onXformChanged() override;
    // The nine colours as raw words, the three patterns as packed integers, then the exhaust's fields.
    void netReplicate(Packet& packet) override;
    // Loads the received patterns' sheets and colours the exhaust's puffs from its received flames.
    void netPostReplicate() override;

    int32_t kind = 0;
    Texture* plainSheet = nullptr;
    Texture* cockpitSheet = nullptr;
    Texture* fuselageSheet = nullptr;
    Texture* podsSheet = nullptr;
    Texture* wingSheet = nullptr;
    Texture* specularSheet = nullptr;
    float bank = 0;
    float effectiveBank = 0;
    SpaceshipExhaust exhaust;
    std::array<Renderable, 2> flames;
    std::array<Renderable, kLayers> layers;
    std::array<int32_t, 3> patterns{};

    // The banking flames are drawn at a detail of at least 1 and never under water.
    bool drawsFlames() const;

private:
    // The banking flames follow the ship at a detail of at least 1.
    bool showsFlames() const;
    std::array<Texture*, kLayers> layerSheets() const;
};
