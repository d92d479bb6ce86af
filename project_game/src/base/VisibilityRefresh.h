#pragma once

class GameObject;
struct V3;
struct WorldRect;

// Whether the object is on screen, its visible flag recomputed at most once per engine frame (the frame is
// stamped in its `visibilityFrame`); an object that skips visibility tests keeps its flag.
bool isVisibleThisFrame(GameObject& object);
// The same for an object that is shown; a hidden object keeps its flag as it stands, not recomputed.
bool isVisibleUnlessHidden(GameObject& object);

// Whether an object that is not on screen is moving away from the rectangle it has left: beyond the right edge
// moving right (or not sideways), and so on for each edge. One that still heads back stays.
bool isLeavingView(GameObject& object, const V3& velocity, const WorldRect& view);
