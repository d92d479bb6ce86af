#pragma once

class MeshSkin;
class Quad;

// The mesh of a tentacle along a length: a column every 24 units (32 at lower detail), the picture repeating
// along the length and ending at the tip, tapering to nothing over the last 256 units. The level's tentacle and
// the in-game one build it alike.
class TentacleMesh {
public:
    static void buildTentacleSkin(MeshSkin& skin, const Quad& quad, float length, float scaling, bool flipH, bool flipV,
                                  bool rotate90);
};
