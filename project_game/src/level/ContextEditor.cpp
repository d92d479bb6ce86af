#include "level/ContextEditor.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "appdata/Global.h"
#include "core/ChildIterator.h"
#include "core/Event.h"
#include "core/Logger.h"
#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "core/PropertyInt.h"
#include "core/PropertyUString.h"
#include "core/RuntimeClassManager.h"
#include "core/SafeFileWriter.h"
#include "core/Vyr.h"
#include "level/ContextEditorCalls.h"
#include "level/EditorClassEntry.h"
#include "level/EditorKeys.h"
#include "level/EditorLevel.h"
#include "level/EditorObject.h"
#include "level/EditorPropertyRow.h"
#include "level/EditorRowFactory.h"
#include "level/EditorTiming.h"
#include "level/LevelFile.h"
#include "level/WorldMarkerLayer.h"
#include "media/Camera.h"
#include "media/FontQuad.h"
#include "media/ImmediateDraw.h"
#include "media/Renderable.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"
#include "net/PropertyRPCBase.h"
#include "scene/Console.h"
#include "scene/ContextManager.h"
#include "scene/FocusManager.h"

VYR_REGISTER(ContextEditor, Context);

EditorLevel* THELEVEL = nullptr;

namespace {

constexpr float kZoomIn = 0.5f;
constexpr float kZoomOut = 2.0f;
constexpr int32_t kMiddleButton = 2;
constexpr int32_t kHiddenProperties = 0x90;
constexpr UColor kLinkFrom = 0xFF408080;
constexpr UColor kLinkTo = 0xFF80FFFF;
constexpr UColor kGridColour = 0x20FFFFFF;
constexpr UColor kStatusColour = 0xFFFFFFFF;
// How long the result of a command stays on the screen.
constexpr double kStatusSeconds = 4;

float screenWidth() { return vyr && vyr->pVyrGraphics ? static_cast<float>(vyr->pVyrGraphics->virtualWidth) : 800; }
float screenHeight() { return vyr && vyr->pVyrGraphics ? static_cast<float>(vyr->pVyrGraphics->virtualHeight) : 480; }

void print(const std::u16string& line)
{
    if (vyr && vyr->pConsole) {
        vyr->pConsole->printLine(line);
    }
}

}  // namespace

ContextEditor::ContextEditor() : edited(this)
{
    defaultPanelPosition = V3(static_cast<float>(static_cast<int32_t>(screenWidth()) / 2 - 110),
                              static_cast<float>(static_cast<int32_t>(screenHeight()) / 2 - 10), 0);
    editorCamera = V3(0, 0, -static_cast<float>(static_cast<int32_t>(screenWidth()) / 2));
}

ContextEditor::~ContextEditor() { delete skinPicker; }

void ContextEditor::addPropertiesTo(PropertyContainer& container)
{
    VyrBase::addPropertiesTo(container);
    container.append(new PropertyInt(u"nextEditorObjectUID", 0, &nextEditorObjectUID));
    auto* cameraGroup = container.append(new PropertyContainer(u"editorCamera", 0));
    cameraGroup->append(new PropertyFloat(u"x", 0, &editorCamera.x));
    cameraGroup->append(new PropertyFloat(u"y", 0, &editorCamera.y));
    cameraGroup->append(new PropertyFloat(u"z", 0, &editorCamera.z));
    container.append(new PropertyUString(u"levelName", 0, &levelName));
    container.append(new PropertyRPCBase(u"showClassConstructors", 0,
                                         std::make_unique<RPCContextEditorShowClassConstructors>(this)));
}

EditorLevel* ContextEditor::level() { return THELEVEL && THELEVEL->editor ? THELEVEL : nullptr; }

ContextEditor* ContextEditor::active() { return level() ? THELEVEL->editor : nullptr; }

void ContextEditor::startEditing()
{
    if (widgetList) {
        return;
    }
    const auto makeList = [this] {
        auto* list = new VyrBase;
        list->bNotSerialized = true;
        addChild(list);
        return list;
    };
    propertyTreeList = makeList();
    widgetList = makeList();
    skinPicker = new WorldMarkerLayer;
    panelPosition = defaultPanelPosition;
}

int32_t ContextEditor::takeEditorObjectUID() { return nextEditorObjectUID++; }

void ContextEditor::clearPanel()
{
    if (propertyTreeList) {
        propertyTreeList->deleteChildren();
        widgetList->deleteChildren();
    }
}

void ContextEditor::editObject(VyrBase* object)
{
    if (object == edited.get()) {
        return;
    }
    clearPanel();
    edited.set(object);
    if (!object || !propertyTreeList) {
        return;
    }
    PropertyContainer* tree = nullptr;
    editorTimed(u"getProperties()", [&] { tree = object->createPropertyTree(); });
    editorTimed(u"removeFlaggedProperties()", [&] { tree->removeFlagged(kHiddenProperties); });
    panelPosition = defaultPanelPosition;
    showProperties(tree);
    print(formatString(u"Now editing %08llx (%s)", addressValue(object), object->getClass()->getName()));
}

void ContextEditor::showProperties(Property* tree)
{
    propertyTreeList->addChild(tree);
    editorTimed(u"makeGUI()", [&] { widgetList->addChild(EditorRowFactory::make(*tree, *global->themeMinimal)); });
    editorTimed(u"refresheditedprops()", [this] { layoutPanel(); });
}

void ContextEditor::layoutPanel()
{
    if (!widgetList) {
        return;
    }
    V3 cursor = panelPosition;
    for (ChildIterator it(widgetList); !it.bDone; it.next()) {
        static_cast<EditorPropertyRow*>(it.current)->layout(cursor, kPanelWidth);
    }
}

void ContextEditor::showClassConstructors() { RPCContextEditorShowClassConstructors(this).invoke(); }

void ContextEditor::local_showClassConstructors()
{
    editObject(nullptr);
    if (!propertyTreeList) {
        return;
    }
    auto* group = new PropertyContainer(u"CLASSES", 0);
    std::vector<const RuntimeClass*> classes;
    for (const RuntimeClass* record : RuntimeClassManager::getInstance()->classArray) {
        if (record->isKindOf(&EditorObject::classRecord) && record->factory) {
            print(formatString(u"%d: %s", record->index, record->getName()));
            classes.push_back(record);
        }
    }
    std::stable_sort(classes.begin(), classes.end(),
                     [](const RuntimeClass* a, const RuntimeClass* b) { return a->name < b->name; });
    for (const RuntimeClass* record : classes) {
        group->append(new EditorClassEntry(record));
    }
    showProperties(group);
}

void ContextEditor::setEditorCamera(float x, float y, float z)
{
    editorCamera = V3(x, y, z);
    if (EditorLevel* documentLevel = level()) {
        documentLevel->setCameraPosition(x, y, z, 0);
    }
}

void ContextEditor::netPostReplicate()
{
    if (level()) {
        THELEVEL->setCameraPosition(editorCamera.x, editorCamera.y, editorCamera.z, 0);
    }
}

void ContextEditor::openSkinPicker(VyrBase* target, WorldMarkerLayer::Field field, const RuntimeClass* skinClass)
{
    if (!skinPicker || !global || !global->contextManager) {
        return;
    }
    skinPicker->setTarget(target, std::move(field), skinClass);
    global->contextManager->push(skinPicker);
}

VyrBase* ContextEditor::pickUnderPointer(int32_t index)
{
    int32_t counter = index;
    return level() ? THELEVEL->pick(counter) : nullptr;
}

bool ContextEditor::save()
{
    EditorLevel* documentLevel = level();
    if (!documentLevel || saveFileName.empty()) {
        return false;
    }
    const std::vector<uint8_t> bytes = LevelFile::write(*documentLevel);
    const std::u16string refusal = readBackProblem(bytes);
    const bool saved = refusal.empty() && SafeFileWriter::writeWhole(saveFileName, bytes.data(), bytes.size());
    std::u16string line = formatString(u"Level saved to '%s'.", saveFileName);
    if (!refusal.empty()) {
        line = formatString(u"The level was not saved to '%s': it could not be read back (%s).", saveFileName, refusal);
    } else if (!saved) {
        line = formatString(u"Could not save the level to '%s'.", saveFileName);
    }
    showStatus(line);
    return saved;
}

void ContextEditor::showStatus(const std::u16string& line)
{
    VYR_LOG(u"%s", line);
    print(line);
    statusLine = line;
    statusShownAt = time;
}

std::u16string ContextEditor::readBackProblem(const std::vector<uint8_t>& bytes)
{
    // Read as a level outside the editor is, so that the objects read take no identities from this editor.
    EditorLevel* const edited = THELEVEL;
    THELEVEL = nullptr;
    std::u16string error;
    delete LevelFile::read(bytes.data(), bytes.size(), error);
    THELEVEL = edited;
    return error;
}

V3 ContextEditor::zoomedCamera(const V3& camera, const V3& pointer, float factor)
{
    const float z = std::clamp(camera.z * factor, kFarthestCamera, kNearestCamera);
    const float k = z / camera.z;
    return V3(pointer.x - (pointer.x - camera.x) * k, pointer.y - (pointer.y - camera.y) * k, z);
}

void ContextEditor::tickContents(double t, double step)
{
    Context::tickContents(t, step);
    if (active() != this) {
        return;
    }
    zoomAndPan();
    readFunctionKeys();
}

void ContextEditor::zoomAndPan()
{
    const VyrInput& input = *vyr->pInput;
    const EditorLevel& documentLevel = *THELEVEL;
    if (!documentLevel.camera) {
        return;
    }
    const V3 camera = documentLevel.camera->position;
    const V3 pointer = documentLevel.mousePosition;
    const V3 raw = input.pointerDelta;
    if (raw.z != 0) {
        const V3 zoomed = zoomedCamera(camera, pointer, raw.z > 0 ? kZoomIn : kZoomOut);
        setEditorCamera(zoomed.x, zoomed.y, zoomed.z);
    } else if (input.mouseButtons[kMiddleButton]) {
        const float s = -camera.z / (screenWidth() * 0.5f);
        setEditorCamera(camera.x - s * raw.x, camera.y - s * raw.y, camera.z);
    }
}

void ContextEditor::readFunctionKeys()
{
    const VyrInput& input = *vyr->pInput;
    if (input.isKeyPressed(EditorKeys::F1)) {
        panelPosition = defaultPanelPosition;
        local_showClassConstructors();
    } else if (input.isKeyPressed(EditorKeys::F2)) {
        editObject(THELEVEL);
    } else if (input.isKeyPressed(EditorKeys::F3)) {
        editObject(this);
    } else if (input.isKeyPressedWithModifiers(EditorKeys::S, EditorKeys::kCtrl)) {
        save();
    }
}

void ContextEditor::renderContents()
{
    Context::renderContents();
    if (active() != this) {
        return;
    }
    renderEditedLink();
    renderGrid();
    renderStatusLine();
}

void ContextEditor::renderStatusLine()
{
    if (statusLine.empty() || time - statusShownAt > kStatusSeconds || !global || !global->fontSmall) {
        return;
    }
    const float bottom = static_cast<float>(10 - static_cast<int32_t>(screenHeight()) / 2);
    global->fontSmall->drawText(V3(0, bottom, 0), kStatusColour, 0x24, statusLine);
}

void ContextEditor::renderEditedLink()
{
    auto* object = dynamic_cast<Renderable*>(edited.get());
    if (!object) {
        return;
    }
    auto* objectContext = dynamic_cast<Context*>(object->findContext());
    if (!objectContext || !objectContext->camera) {
        return;
    }
    const V3 at = mapPoint(objectContext, object->position);
    drawLine(panelPosition.x - 100, panelPosition.y, at.x, at.y, kLinkFrom, kLinkTo);
}

void ContextEditor::renderGrid()
{
    Camera* levelCamera = THELEVEL->camera;
    if (!levelCamera) {
        return;
    }
    levelCamera->render();
    const float w = screenWidth();
    const float h = screenHeight();
    for (int i = -5; i <= 3; i += 2) {
        const auto f = static_cast<float>(i);
        drawRectOutline(-5 * w, (f + 1) * h, 5 * w, f * h, kGridColour);
        drawRectOutline(f * w, 5 * h, (f + 1) * w, -5 * h, kGridColour);
    }
    if (camera) {
        camera->render();
    }
}

bool ContextEditor::handleEvent(Event& event)
{
    // The edited object was deleted: its panel must not reach into it any more.
    if (event.code == Event::LINK_CLEARED && event.link == &edited) {
        clearPanel();
    }
    return Context::handleEvent(event);
}

bool ContextEditor::handleBubbleEvent(Event& event)
{
    const bool fromPanel = event.sender && widgetList &&
                           (event.sender->isDescendantOf(widgetList) || event.sender->isDescendantOf(propertyTreeList));
    if (event.code == FocusManager::DRAG && fromPanel) {
        panelPosition = panelPosition + mouseDelta;
        layoutPanel();
    } else if (event.code == EditorObject::EVENT_EDITED && fromPanel) {
        if (VyrBase* object = edited.get()) {
            vyr->pFocusManager->sendEvent(EditorObject::EVENT_CHANGED, this, object);
        }
        layoutPanel();
    }
    return Context::handleBubbleEvent(event);
}
