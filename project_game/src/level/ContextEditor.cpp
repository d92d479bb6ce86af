/*
 * Keeps the editor's saved state in a level and links the level to the editor's screen. The static
 * look-ups all start from THELEVEL and give null unless that level has an editor. Input goes to
 * the installed screen first and then to Context, while ticks and frames run Context first and
 * reach the screen only if this record is the active one. Camera changes are kept here and passed
 * on to the open level.
 */
#include "level/ContextEditor.h"

#include <memory>

#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "core/PropertyInt.h"
#include "core/PropertyUString.h"
#include "core/Vyr.h"
#include "level/ContextEditorCalls.h"
#include "level/EditorLevel.h"
#include "level/EditorSite.h"
#include "media/VyrGraphics.h"
#include "net/PropertyRPCBase.h"

VYR_REGISTER(ContextEditor, Context);

EditorLevel* THELEVEL = nullptr;

ContextEditor::ContextEditor()
{
    // Falls back to 800 while there are no graphics. The camera starts half the width back on z,
    // so a width of 800 gives -400.
    const int32_t width = vyr && vyr->pVyrGraphics ? vyr->pVyrGraphics->virtualWidth : 800;
    editorCamera = V3(0, 0, -static_cast<float>(width / 2));
}

// Defined here, where EditorSite is a complete type, because the unique_ptr must be able to delete
// it; the header only declares that class.
ContextEditor::~ContextEditor() = default;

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

// The test through level() comes first, so THELEVEL is not read through while it is null.
ContextEditor* ContextEditor::active() { return level() ? THELEVEL->editor : nullptr; }

EditorSite* ContextEditor::activeSite()
{
    const ContextEditor* editor = active();
    return editor ? editor->site() : nullptr;
}

// Takes ownership; a screen installed before is destroyed.
void ContextEditor::install(std::unique_ptr<EditorSite> screen_) { screen = std::move(screen_); }

// Gives out the current number and then steps it. The counter is one of the properties, so
// numbering goes on from the stored value.
int32_t ContextEditor::takeEditorObjectUID() { return nextEditorObjectUID++; }

VyrBase* ContextEditor::editedObject() const { return screen ? screen->editedObject() : nullptr; }

// Goes out as a call, which ends in local_showClassConstructors; without a screen that one does
// nothing.
void ContextEditor::showClassConstructors() { RPCContextEditorShowClassConstructors(this).invoke(); }

void ContextEditor::local_showClassConstructors()
{
    if (screen) {
        screen->showClassConstructors();
    }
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
    // The camera's properties have just been written straight into the fields, past
    // setEditorCamera, so the open level has to be told here.
    if (level()) {
        THELEVEL->setCameraPosition(editorCamera.x, editorCamera.y, editorCamera.z, 0);
    }
}

void ContextEditor::tickContents(double t, double step)
{
    Context::tickContents(t, step);
    if (screen && active() == this) {
        screen->tick();
    }
}

void ContextEditor::renderContents()
{
    Context::renderContents();
    if (screen && active() == this) {
        screen->render();
    }
}

bool ContextEditor::handleEvent(Event& event)
{
    // The screen's own answer is dropped: Context gets the event as well, and its result is the
    // one returned.
    if (screen) {
        screen->handleEvent(event);
    }
    return Context::handleEvent(event);
}

bool ContextEditor::handleBubbleEvent(Event& event)
{
    if (screen) {
        screen->handleBubbleEvent(event);
    }
    return Context::handleBubbleEvent(event);
}
