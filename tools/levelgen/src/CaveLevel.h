#pragma once

class EditorLevel;

// The cave planet: the camera winds up and down through a tunnel of dark rock, past crystals that jut from
// floor and ceiling and glowing cave plants, and closes in where the tunnel narrows. Tumbling chicks, chickens
// and metal chickens, stalactites in the way, and the heart of darkness at the end.
class CaveLevel {
public:
    static EditorLevel* build();
};
