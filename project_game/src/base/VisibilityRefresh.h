#pragma once

class GameObject;

// Whether the object is on screen, its visible flag recomputed at most once per engine frame (the frame is
// stamped in its `visibilityFrame`); an object that skips visibility tests keeps its flag.
bool isVisibleThisFrame(GameObject& object);
