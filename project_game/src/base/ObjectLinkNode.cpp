#include "base/ObjectLinkNode.h"

VYR_REGISTER(ObjectLinkNode, VyrBase);

// The entry is not told when its object goes (it has no owner): walkers find the link empty.
ObjectLinkNode::ObjectLinkNode(VyrBase* watched) : link(nullptr) { link.set(watched); }
