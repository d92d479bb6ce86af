#pragma once
#include "cutscenes/Cutscene.h"

// The common form of the artifact planets' scenes: the starfield, the sun (for the water and cave planets),
// the planet and the ship. An arrival glides the ship and the camera in, eases the exhaust down at 9.1 s and
// ends with a dive into the planet; a departure starts where the arrival's glide ended and ends with a dash off
// screen. In between the crew talks.
class CutscenePlanet : public Cutscene {
public:
    struct Layout {
        bool withSun;
        V3 sunAt;
        const char16_t* planetFrame;
        V3 planetAt;
        V3 shipAt;
        float shipAngle;
        float exhaustPower;
        float cameraX;
    };
    struct Script {
        std::span<const Line> lines;
        Ending ending;
        // An arrival glides in to the point and the camera's x; a departure does not.
        bool arrival;
        V3 glideTo;
        float cameraTo;
        // The exit: an arrival dives to the point tilting to the angle, a departure dashes to the point's x.
        double exitAt;
        V3 exitTo;
        float diveAngle;
    };

    CutscenePlanet(const Layout& layout, const Script& script);

    void tickContents(double now, double dt) override;

    Script script;
};
