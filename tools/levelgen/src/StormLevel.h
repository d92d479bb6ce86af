#pragma once

class EditorLevel;

// The storm planet: the camera climbs fast through banks of storm cloud, with drifting ice rocks behind and
// cloud racing past in front; the wind howls until the second wave. Chicks, pilots and metal chickens, ice in
// the way, and the frozen boss at the top.
class StormLevel {
public:
    static EditorLevel* build();
};
