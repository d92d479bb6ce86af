#pragma once

class EditorLevel;

// The water planet: the camera sinks slowly into the deep over a floor of rocks and swaying weed, under
// shimmering light, with bubbles rising in front. Scuba chicks and chickens in diving helmets, a rock or two in
// the way, and the terror of the deep at the bottom.
class WaterLevel {
public:
    static EditorLevel* build();
};
