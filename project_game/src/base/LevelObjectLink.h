#pragma once
#include <cstdint>

#include "base/ObjectRef.h"
#include "media/Renderable.h"

class Packet;

// An in-game object's reference to the object of the level it belongs to. Peers name the level object by its
// editor identity and each finds it in its own copy of the level; the reference watches the object, so it
// reads as null once the level is gone.
class LevelObjectLink {
public:
    // Which part of the level the object lives in.
    enum Where : int32_t { LISTED, SCENERY };

    LevelObjectLink(VyrBase* owner, Where where) : object(owner), where(where) {}

    // Finds the object with the identity in the current session's level; none when it is not there.
    void bind(int32_t uid);
    // The identity as a packed integer (-1 for none); a copy read from a peer looks the object up again.
    void carry(Packet& packet);

    Renderable* get() const { return object.get(); }
    // The object as one of the level's kinds, or null.
    template <class T>
    T* as() const
    {
        return dynamic_cast<T*>(object.get());
    }
    int32_t uid() const { return editorUID; }

private:
    ObjectRef<Renderable> object;
    Where where;
    int32_t editorUID = -1;
};
