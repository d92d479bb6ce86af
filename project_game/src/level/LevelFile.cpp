#include "level/LevelFile.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "core/Logger.h"
#include "core/ObjectDirectory.h"
#include "core/ObjectPacket.h"
#include "core/PropertyContainer.h"
#include "core/PropertyPointer.h"
#include "core/PropertySubObject.h"
#include "core/RunOptions.h"
#include "core/Vyr.h"
#include "level/ContextEditor.h"
#include "level/EditorBezierSegment.h"
#include "level/EditorBezierVertex.h"
#include "level/EditorCameraRailNode.h"
#include "level/EditorCollisionCircle.h"
#include "level/EditorEnemy.h"
#include "level/EditorLayer.h"
#include "level/EditorLevel.h"
#include "level/EditorTriggerPoint.h"
#include "level/LevelSource.h"
#include "level/SceneryRotatingQuad.h"
#include "level/SceneryTerrainDeco.h"

namespace {

// The classes a level file may make: the document and its parts, level objects, plain lists and the scenery
// pieces placed in the layers.
bool isLevelClass(const RuntimeClass& objectClass)
{
    for (const RuntimeClass* admitted :
         {&EditorObject::classRecord, &EditorLayer::classRecord, &EditorLevel::classRecord, &ContextEditor::classRecord,
          &EditorBezierVertex::classRecord, &EditorBezierSegment::classRecord, &SceneryTerrainDeco::classRecord,
          &SceneryRotatingQuad::classRecord}) {
        if (objectClass.isKindOf(admitted)) {
            return true;
        }
    }
    return &objectClass == &VyrBase::classRecord;
}

// Calls `visit` once for every object the document holds: the tree below it and the objects embedded as values
// (a hostile file may make an object a child of its own embedded part: each object is visited once).
void forEachHeld(VyrBase& object, const std::function<void(VyrBase&, PropertyContainer&)>& visit,
                 std::unordered_set<const VyrBase*>& visited)
{
    if (!visited.insert(&object).second) {
        return;
    }
    std::unique_ptr<PropertyContainer> tree(object.createPropertyTree());
    visit(object, *tree);
    std::function<void(Property&)> embedded = [&](Property& property) {
        if (auto* sub = dynamic_cast<PropertySubObject*>(&property)) {
            forEachHeld(*sub->object, visit, visited);
        }
        for (BasicLink* child = property.firstChild; child; child = child->next) {
            embedded(*static_cast<Property*>(child));
        }
    };
    embedded(*tree);
    for (BasicLink* child = object.firstChild; child; child = child->next) {
        forEachHeld(*static_cast<VyrBase*>(child), visit, visited);
    }
}

void forEachHeld(VyrBase& object, const std::function<void(VyrBase&, PropertyContainer&)>& visit)
{
    std::unordered_set<const VyrBase*> visited;
    forEachHeld(object, visit, visited);
}

void forEachPointer(Property& property, const std::function<void(VyrBase*)>& visit)
{
    if (auto* pointer = dynamic_cast<PropertyPointer*>(&property); pointer && !(pointer->flags & PROPERTY_RESOURCE)) {
        visit(pointer->getPointer());
    }
    if (dynamic_cast<PropertySubObject*>(&property)) {
        return;
    }
    for (BasicLink* child = property.firstChild; child; child = child->next) {
        forEachPointer(*static_cast<Property*>(child), visit);
    }
}

// Whether every child of the list is of the class.
bool holdsOnly(const VyrBase* list, const RuntimeClass& objectClass)
{
    for (BasicLink* child = list->firstChild; child; child = child->next) {
        if (!static_cast<VyrBase*>(child)->getClass()->isKindOf(&objectClass)) {
            return false;
        }
    }
    return true;
}

// What makes a document unusable, or empty when it is sound.
std::u16string checkParts(EditorLevel& level)
{
    std::vector<const VyrBase*> parts;
    for (const VyrBase* layer : level.layers) {
        parts.push_back(layer);
    }
    for (const VyrBase* list : level.lists()) {
        parts.push_back(list);
    }
    for (const VyrBase* part : parts) {
        if (!part || part->getParent() != &level) {
            return u"a layer or list of the level is missing or not the level's own";
        }
    }
    if (level.editor && level.editor->getParent() != &level) {
        return u"the level's editor is not the level's own";
    }
    std::sort(parts.begin(), parts.end());
    if (std::adjacent_find(parts.begin(), parts.end()) != parts.end()) {
        return u"a layer or list of the level is named twice";
    }
    for (const VyrBase* list : level.lists()) {
        if (list->getClass() != &VyrBase::classRecord || !holdsOnly(list, EditorObject::classRecord)) {
            return u"a list of the level holds something other than level objects";
        }
    }
    if (!holdsOnly(level.triggerList, EditorTriggerPoint::classRecord) ||
        !holdsOnly(level.collisionList, EditorCollisionCircle::classRecord) ||
        !holdsOnly(level.cameraRailNodeList, EditorCameraRailNode::classRecord)) {
        return u"a trigger, collision or rail list holds objects of another kind";
    }
    return u"";
}

// What the object lacks to be played, after its name, or empty. A group or mixer built from itself, at any depth,
// would build forever when played.
std::u16string unfinished(const EditorObject& object)
{
    std::u16string lacking = object.checkPlayable();
    if (const auto* enemy = dynamic_cast<const EditorEnemy*>(&object);
        enemy && lacking.empty() && enemy->builtFromItself()) {
        lacking = u"an enemy group or mixer built from itself";
    }
    return lacking.empty() ? lacking : formatString(u"%s: %s", object.editorName(), lacking);
}

// References must stay inside the document and identities must not repeat; a level to be played must be finished.
std::u16string checkReferences(EditorLevel& level, LevelFile::Use use)
{
    std::unordered_set<const VyrBase*> held;
    forEachHeld(level, [&](VyrBase& object, PropertyContainer&) { held.insert(&object); });
    std::unordered_set<int32_t> identities;
    std::u16string problem;
    forEachHeld(level, [&](VyrBase& object, PropertyContainer& tree) {
        forEachPointer(tree, [&](VyrBase* target) {
            if (target && !held.contains(target)) {
                problem = u"a reference leads outside the level";
            }
        });
        const auto* levelObject = dynamic_cast<const EditorObject*>(&object);
        if (const std::u16string unusable = levelObject && problem.empty() ? levelObject->checkLoaded() : u"";
            !unusable.empty()) {
            problem = formatString(u"%s: %s", levelObject->editorName(), unusable);
        }
        if (levelObject && problem.empty() && use == LevelFile::Use::Play) {
            problem = unfinished(*levelObject);
        }
        if (levelObject && levelObject->editorObjectUID != EditorObject::kNoUID &&
            (levelObject->editorObjectUID < 0 || !identities.insert(levelObject->editorObjectUID).second)) {
            problem = formatString(u"editor UID %d is out of range or repeated", levelObject->editorObjectUID);
        }
    });
    return problem;
}

// Level objects are never registered with a role: while a file is read, no object it marks as registered is.
class NoRegistration {
public:
    NoRegistration() : saved(ObjectDirectory::current) { ObjectDirectory::current = nullptr; }
    ~NoRegistration() { ObjectDirectory::current = saved; }
    NoRegistration(const NoRegistration&) = delete;
    NoRegistration& operator=(const NoRegistration&) = delete;

private:
    ObjectDirectory* saved;
};

// The source's level read to be played (a test run's log names where it was read); or null with what went wrong in
// `failure` ("not read (...)" or "refused (...)").
EditorLevel* readToPlay(const LevelSource& source, std::u16string& failure)
{
    std::vector<uint8_t> bytes;
    std::u16string error;
    if (!source.read(bytes, error)) {
        failure = formatString(u"not read (%s)", error);
        return nullptr;
    }
    EditorLevel* level = LevelFile::read(bytes.data(), bytes.size(), error);
    if (!level) {
        failure = formatString(u"refused (%s)", error);
        return nullptr;
    }
    if (runOptions().testHooks) {
        VYR_LOG(u"Level '%s' played from '%s'.", source.levelName, source.readFrom);
    }
    return level;
}

}  // namespace

std::vector<uint8_t> LevelFile::write(EditorLevel& level)
{
    ObjectPacket packet(kPacketKind, kMaxFileSize);
    packet.bReplicate = false;
    packet.bPointersAsReferences = true;
    VyrBase* root = &level;
    packet.doPointer2(root);
    return std::vector<uint8_t>(packet.data(), packet.data() + packet.contentLength());
}

std::vector<uint8_t> LevelFile::authoredContent(EditorLevel& level)
{
    // Every object's clock runs while the editor shows the level, and the editor's view and its counter of
    // identities move without an object changing: they are written as zero, and then put back.
    std::vector<std::pair<VyrBase*, double>> clocks;
    forEachHeld(level, [&](VyrBase& object, PropertyContainer&) {
        clocks.emplace_back(&object, object.timeInState);
        object.timeInState = 0;
    });
    V3 view;
    int32_t identities = 0;
    const auto exchange = [&](ContextEditor* editor) {
        if (editor) {
            std::swap(editor->editorCamera, view);
            std::swap(editor->nextEditorObjectUID, identities);
        }
    };
    exchange(level.editor);
    std::vector<uint8_t> bytes = write(level);
    exchange(level.editor);
    for (auto [object, time] : clocks) {
        object->timeInState = time;
    }
    return bytes;
}

std::vector<std::u16string> LevelFile::unfinishedObjects(EditorLevel& level) { return named(level, unfinished); }

std::vector<std::u16string> LevelFile::emptyObjects(EditorLevel& level)
{
    return named(level, [](const EditorObject& object) {
        const std::u16string empty = object.checkEmptyWhenPlayed();
        return empty.empty() ? empty : formatString(u"%s: %s", object.editorName(), empty);
    });
}

std::vector<std::u16string> LevelFile::named(EditorLevel& level,
                                             const std::function<std::u16string(const EditorObject&)>& note)
{
    std::vector<std::u16string> found;
    forEachHeld(level, [&](VyrBase& object, PropertyContainer&) {
        const auto* levelObject = dynamic_cast<const EditorObject*>(&object);
        if (const std::u16string said = levelObject ? note(*levelObject) : u""; !said.empty()) {
            found.push_back(said);
        }
    });
    return found;
}

EditorLevel* LevelFile::read(const uint8_t* data, size_t size, std::u16string& error, Use use)
{
    if (size > size_t(kMaxFileSize)) {
        error = formatString(u"the file is larger than %d bytes", kMaxFileSize);
        return nullptr;
    }
    // The packet holds the file and no more: a reader needs no room to grow.
    ObjectPacket packet(kPacketKind, static_cast<int32_t>(size));
    packet.bReplicate = false;
    packet.bPointersAsReferences = true;
    packet.admitsClass = isLevelClass;
    packet.admitsRegistered = false;
    if (!packet.loadFrom(data, size)) {
        error = u"the file does not fit";
        return nullptr;
    }
    NoRegistration noRegistration;
    VyrBase* root = nullptr;
    packet.doPointer2(root, &EditorLevel::classRecord);
    auto* level = static_cast<EditorLevel*>(root);
    if (!packet.failed() && !level) {
        packet.fail(u"the file holds no level");
    }
    if (!packet.failed()) {
        std::u16string problem = checkParts(*level);
        if (problem.empty()) {
            problem = checkReferences(*level, use);
        }
        if (!problem.empty()) {
            packet.fail(problem);
        }
    }
    packet.finishLoad();
    if (packet.failed()) {
        error = packet.errorText();
        packet.discardCreated();
        return nullptr;
    }
    return level;
}

EditorLevel* LevelFile::load(const std::u16string& fileName)
{
    // The level the player saved in the level editor is played in place of the archive's, when it can be.
    const LevelSource saved = LevelSource::played(fileName);
    std::u16string failure;
    if (!saved.fromArchive) {
        if (EditorLevel* level = readToPlay(saved, failure)) {
            return level;
        }
        VYR_LOG(u"Saved level file '%s' %s; the level of the archive is played instead.", saved.readFrom, failure);
    }
    const LevelSource archived = LevelSource::archived(fileName);
    EditorLevel* level = readToPlay(archived, failure);
    if (!level) {
        VYR_LOG(u"Level file '%s' %s; the planet is flown without its level.", archived.readFrom, failure);
    }
    return level;
}
