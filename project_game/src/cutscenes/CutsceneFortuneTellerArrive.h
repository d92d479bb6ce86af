#pragma once
#include "cutscenes/Cutscene.h"

class HenSoloShip;

// The arrival at the fortune teller, who explains the quest for the three artifacts while the companion's
// ship flies past.
class CutsceneFortuneTellerArrive : public Cutscene {
public:
    CutsceneFortuneTellerArrive();

    void tickContents(double now, double dt) override;

    // A bubble of the fortune teller (sitting at the origin) beside her, linked to nothing.
    static void tellerSays(Cutscene& scene, bool side, const std::u16string& text, double seconds);
    // The starfield and the sun of her scenes.
    static void addTellerSky(Cutscene& scene);
    // The teller's lines through tellerSays, the others as usual.
    static void speakWithTeller(Cutscene& scene, const Line& line);
    void speak(const Line& line) override;

    HenSoloShip* henSolo = nullptr;
};
