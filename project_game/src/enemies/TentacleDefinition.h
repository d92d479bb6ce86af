#pragma once

// How a level's tentacle moves and how its picture lies: how fast it slides out and brakes, how much slower it
// recovers, how far each flinch takes it back and how long it pauses, the least reach a flinch leaves, its size
// factor and the mirroring and turn of its picture.
struct TentacleDefinition {
    float movementSpeed = 512;
    float movementAcceleration = 512;
    float recoverSpeedFraction = 0.125f;
    double painPause = 1.0;
    float overallScaling = 1.0f;
    float minimumExtension = 0;
    float painRetraction = 50;
    bool bTexFlipHorizontal = false;
    bool bTexFlipVertical = false;
    bool bTexRotate90 = false;
};
