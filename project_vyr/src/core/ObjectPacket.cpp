/*
 * Writes and reads graphs of objects by numbering each object at its first reference. A new index
 * is followed by the class, the contents and a registered flag, while a known index stands alone,
 * and 0 means null. Contents are carried by the objects' own hooks, which can come back into
 * doPointer2 for the objects they refer to, so reading and writing recurse in the same order. Once
 * a graph is read, the post-replication hooks run, or on failure everything the read made is taken
 * down again.
 */
#include "core/ObjectPacket.h"

#include <unordered_set>

#include "core/ObjectDirectory.h"

ObjectPacket::ObjectPacket(int32_t kind_, int32_t capacity_) : Packet(kind_ | KIND_OBJECT, capacity_) {}

ObjectPacket::~ObjectPacket() = default;

void ObjectPacket::rewindToRead()
{
    Packet::rewindToRead();
    objectToIndex.clear();
    indexToObject.clear();
    bound.clear();
    unparentedWhenBound.clear();
    finishedEarly.clear();
    // Numbering restarts at 1 because index 0 is the null reference.
    nextIndex = 1;
}

void ObjectPacket::bind(uint32_t index, VyrBase* object)
{
    indexToObject[index] = object;
    // An object that is already bound keeps its first index here, since emplace does not
    // overwrite.
    objectToIndex.emplace(object, index);
    bound.push_back(object);
    if (!object->parent) {
        unparentedWhenBound.push_back(object);
    }
}

void ObjectPacket::carryContents(VyrBase* object)
{
    if (bReplicate) {
        object->netReplicate(*this);
    } else {
        object->netSerialize(*this);
    }
}

bool ObjectPacket::doPointer2(VyrBase*& object, const RuntimeClass* expected)
{
    if (bWriting) {
        uint32_t index = 0;
        if (object) {
            // The index is assigned before the contents are carried, so a cycle ends: if object 1
            // holds object 2 and 2 points back to 1, the inner reference finds 1 known and writes
            // just its index.
            auto [it, isNew] = objectToIndex.emplace(object, nextIndex);
            index = it->second;
            if (isNew) {
                indexToObject[nextIndex++] = object;
                doPackedUInt(index);
                const RuntimeClass* objectClass = object->getClass();
                doClassID(objectClass);
                carryContents(object);
                // The flag is taken after the contents, and the reader expects it in that same
                // place.
                bool registered = object->objectUID > 0;
                doBool(registered);
                return true;
            }
        }
        doPackedUInt(index);
        return object != nullptr;
    }
    uint32_t index = 0;
    doPackedUInt(index);
    object = nullptr;
    if (index == 0 || failed()) {
        return false;
    }
    auto known = indexToObject.find(index);
    VyrBase* found = known != indexToObject.end() ? known->second : readNewObject(index, expected);
    if (!found || failed()) {
        return false;
    }
    // This test matters for objects that were already known, because readNewObject checks the
    // class of new ones only.
    if (expected && !found->getClass()->isKindOf(expected)) {
        fail(u"reference to an object of the wrong class");
        return false;
    }
    object = found;
    return true;
}

VyrBase* ObjectPacket::readNewObject(uint32_t index, const RuntimeClass* expected)
{
    if (depth >= kMaxDepth) {
        fail(u"object graph nested too deeply");
        return nullptr;
    }
    if (created.size() >= static_cast<size_t>(kMaxObjects)) {
        fail(u"object graph holds too many objects");
        return nullptr;
    }
    const RuntimeClass* objectClass = nullptr;
    doClassID(objectClass);
    if (!objectClass) {
        return nullptr;
    }
    // Both class tests come before the object is made, so a refused class is not instantiated.
    if ((expected && !objectClass->isKindOf(expected)) || (admitsClass && !admitsClass(*objectClass))) {
        fail(u"object of the wrong class");
        return nullptr;
    }
    VyrBase* object = objectClass->create<VyrBase>();
    if (!object) {
        fail(u"class that cannot be made: " + objectClass->getName());
        return nullptr;
    }
    // Recorded and bound before the contents are read: a failure further in can then still discard
    // the object, and references back to it resolve.
    created.push_back(object);
    bind(index, object);
    ++depth;
    carryContents(object);
    --depth;
    bool registered = false;
    doBool(registered);
    if (registered && !admitsRegistered) {
        fail(u"a registered object in a graph that holds none");
        return nullptr;
    }
    // A registered object is finished at once, hooks first and registration after. The id passed
    // is 0, which asks the directory for the next free one, and finishedEarly keeps finishLoad
    // from running the hooks again.
    if (registered && !failed()) {
        object->netPostReplicate();
        object->netPostReplicateLate();
        finishedEarly.insert(object);
        if (ObjectDirectory* directory = ObjectDirectory::current) {
            directory->registerObject(object, 0);
        }
    }
    return object;
}

void ObjectPacket::doObjectRef(VyrBase* object)
{
    if (bWriting) {
        auto [it, isNew] = objectToIndex.emplace(object, nextIndex);
        if (isNew) {
            indexToObject[nextIndex++] = object;
            bound.push_back(object);
        }
        uint32_t index = it->second;
        doPackedUInt(index);
        return;
    }
    uint32_t index = 0;
    doPackedUInt(index);
    if (index == 0) {
        fail(u"outside object bound to no index");
    } else if (!failed() && !indexToObject.contains(index)) {
        bind(index, object);
    }
}

void ObjectPacket::finishLoad()
{
    if (failed()) {
        return;
    }
    // Post-replication hooks may read more objects in; walk by position.
    for (size_t i = 0; i < bound.size(); ++i) {
        if (!finishedEarly.contains(bound[i])) {
            bound[i]->netPostReplicate();
        }
    }
    // A second pass, so that the late hooks start after the first hook has run on the objects
    // bound so far.
    for (size_t i = 0; i < bound.size(); ++i) {
        if (!finishedEarly.contains(bound[i])) {
            bound[i]->netPostReplicateLate();
        }
    }
}

VyrBase* ObjectPacket::readGraph(const RuntimeClass* expected)
{
    VyrBase* root = nullptr;
    doPointer2(root, expected);
    if (!failed()) {
        finishLoad();
    }
    // Tested again because the hooks run by finishLoad can themselves fail the packet.
    if (failed()) {
        discardCreated();
        return nullptr;
    }
    return root;
}

void ObjectPacket::discardCreated()
{
    const std::unordered_set<const BasicLink*> isCreated(created.begin(), created.end());
    // Objects from outside the graph that the read adopted go back to being detached, wherever they were linked
    // (an embedded part of a created object included), or deleting the created objects would delete them too.
    for (VyrBase* object : unparentedWhenBound) {
        if (!isCreated.contains(object) && object->parent) {
            object->parent->removeChild(object);
        }
    }
    std::vector<VyrBase*> roots;
    for (VyrBase* object : created) {
        if (object->objectUID > 0 && ObjectDirectory::current) {
            ObjectDirectory::current->unregisterObject(object);
        }
        // Objects from outside the graph that were adopted go back to being detached.
        for (BasicLink* child = object->firstChild; child;) {
            // The next sibling is fetched first, as unlinking the child may change its links.
            BasicLink* following = child->next;
            if (!isCreated.contains(child)) {
                object->BasicLink::removeChild(child);
            }
            child = following;
        }
        if (object->parent && !isCreated.contains(object->parent)) {
            object->parent->removeChild(object);
        }
        // Deletion waits until the whole list has been walked, and starts from parentless objects
        // because a parent deletes its children. If A holds B, only A is listed; deleting B as
        // well would free it twice.
        if (!object->parent) {
            roots.push_back(object);
        }
    }
    for (VyrBase* root : roots) {
        delete root;
    }
    created.clear();
    objectToIndex.clear();
    indexToObject.clear();
    bound.clear();
    unparentedWhenBound.clear();
}
