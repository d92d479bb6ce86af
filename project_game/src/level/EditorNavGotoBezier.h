#pragma once
#include "level/EditorNavGoto.h"
#include "level/EditorReference.h"

class EditorBezierPath;
class NavGotoBezier;

// Flies the enemy along a level path, from one share of its length to another (backwards when the second is
// smaller): the path is copied into the in-game command, mapped onto the play field unless it is taken in its
// own space. Its kinds make other in-game commands of the same family (createInGameNavCommand).
class EditorNavGotoBezier : public EditorNavGoto {
    VYR_CLASS(EditorNavGotoBezier)
public:
    EditorNavGotoBezier();

    void addPropertiesTo(PropertyContainer& container) override;
    // Ctrl+L: a path becomes its path.
    bool linkObject(EditorObject& candidate) override;
    // In the editor also an arrow to its path.
    void render() override;
    NavCommand* spawnInGameNavCommandPartial(int32_t& spawnSequence) override;
    bool spawns() const override { return true; }
    // A new, unregistered in-game command of the kind.
    virtual NavGotoBezier* createInGameNavCommand();
    // Without its path the command cannot be made; along a path of fewer than two points its enemy would stand still.
    std::u16string checkPlayable() const override;

    EditorBezierPath* path() const;
    void setPath(EditorBezierPath* path);

    bool bUseLocalCoordinates = false;
    float startCurveA = 0;
    float stopCurveA = 1.0f;

private:
    EditorReference<EditorBezierPath> pBezier;
};
