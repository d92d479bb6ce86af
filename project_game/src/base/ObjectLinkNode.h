#pragma once
#include "core/ObjectLink.h"
#include "core/VyrBase.h"

// A plain list entry that watches one object: lists of objects that may disappear (the game controller's
// circle lists) are made of these. The entry reads as empty once its object is gone.
class ObjectLinkNode : public VyrBase {
    VYR_CLASS(ObjectLinkNode)
public:
    explicit ObjectLinkNode(VyrBase* watched = nullptr);

    ObjectLink link;
};
