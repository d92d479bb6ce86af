#pragma once
#include <cstdint>

#include "base/LevelObjectLink.h"
#include "enemies/CrystalBase.h"

class CrystalSite;

// A crystal laid out in a level: it stays on its level object as the level scrolls, taking its turn, size and
// colour, and goes once it has been seen and has left the view, or once the camera has passed the object's
// disappear distance. Worth 25000 points and 2500 per damage stage.
class CrystalPlaced : public CrystalBase {
    VYR_CLASS(CrystalPlaced)
public:
    CrystalPlaced();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;

    // Replicated call: the crystal is bound to the level object with the editor identity.
    void construct(int32_t editorUID);
    virtual void local_constructPlaced(int32_t editorUID);

    LevelObjectLink editorCrystal{this, LevelObjectLink::LISTED};
    bool wasVisible = false;

private:
    CrystalSite* site() const;
    void server_leave();
};
