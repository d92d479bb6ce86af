/*
 * Opens a level for editing and guards the way out. open() does whatever can fail before it pushes
 * the screen; the constructor then hangs the level beneath itself, claims THELEVEL, and installs
 * the editor's own screen on the level's ContextEditor. Each tick first acts on an answer to the
 * leave question and then looks for Escape. THELEVEL doubles as the lock against a second editor,
 * and stopEditing releases it together with the debug drawing.
 */
#include "frontend/ContextLevelEditor.h"

#include <algorithm>
#include <vector>

#include "appdata/Global.h"
#include "core/ChildIterator.h"
#include "core/Logger.h"
#include "core/RunOptions.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "editor/EditorScreen.h"
#include "language/TextIds.h"
#include "level/ContextEditor.h"
#include "level/EditorLevel.h"
#include "level/EditorObject.h"
#include "level/LevelFile.h"
#include "level/LevelSource.h"
#include "media/Language.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"
#include "platform/input/KeyCodes.h"
#include "scene/Console.h"
#include "scene/ContextManager.h"
#include "widgets/ContextConfirm.h"

namespace {

constexpr uint32_t kEditorBackground = 0xFF000000;
// The engine flag that makes level objects draw what the game cannot see: rails, trigger reach, paths, links.
constexpr uint32_t kDebugDrawing = 0x100;
constexpr const char16_t* kLeaveQuestion =
    u"Leave the level editor? What was changed since the last save (F5) is lost unless it is saved now. Esc stays.";
constexpr const char16_t* kSaveAndLeave = u"Save and leave";
constexpr const char16_t* kLeaveWithoutSaving = u"Leave unsaved";

// The highest identity any level object of the tree carries.
int32_t highestUID(const VyrBase& root)
{
    int32_t highest = EditorObject::kNoUID;
    if (const auto* object = dynamic_cast<const EditorObject*>(&root)) {
        highest = object->editorObjectUID;
    }
    // The cast is unchecked, so whatever is linked into the tree must be a VyrBase.
    for (const BasicLink* child = root.firstChild; child; child = child->next) {
        highest = std::max(highest, highestUID(*static_cast<const VyrBase*>(child)));
    }
    return highest;
}

// The document's editor, made when the file has none, ready to hand out identities no object has yet.
ContextEditor& prepareEditor(EditorLevel& level, const std::u16string& levelName)
{
    if (!level.editor) {
        level.editor = new ContextEditor;
        level.addChild(level.editor);
    }
    ContextEditor& editor = *level.editor;
    // The larger number wins: with 41 as the highest identity in use, a stored 10 becomes 42 while
    // a stored 50 stays.
    editor.nextEditorObjectUID = std::max(editor.nextEditorObjectUID, highestUID(level) + 1);
    // Only the placeholder name is replaced; a level that already has a name of its own keeps it.
    if (editor.levelName == u"none") {
        editor.levelName = levelName;
    }
    // The camera has to lie below kNearestCamera. One that does not is set back by half the
    // virtual width, to -400 for a width of 800.
    if (editor.editorCamera.z >= EditorScreen::kNearestCamera) {
        editor.editorCamera.z = -static_cast<float>(vyr->pVyrGraphics->virtualWidth / 2);
    }
    return editor;
}

}  // namespace

bool ContextLevelEditor::open(const std::u16string& name)
{
    if (THELEVEL) {
        showError(u"A level is already open in the level editor.");
        return false;
    }
    const LevelSource source(name);
    std::vector<uint8_t> bytes;
    std::u16string error;
    EditorLevel* level = nullptr;
    // A failed read leaves `level` null just as a refused file does, so the one check below
    // reports both, with the reason in `error`.
    if (source.read(bytes, error)) {
        level = LevelFile::read(bytes.data(), bytes.size(), error, LevelFile::Use::Edit);
    }
    if (!level) {
        showError(formatString(u"The level '%s' cannot be edited: %s.", source.readFrom, error));
        return false;
    }
    if (runOptions().testHooks) {
        VYR_LOG(u"Editing level '%s' read from '%s'.", source.levelName, source.readFrom);
    }
    // The constructor sets THELEVEL at once, so a further open() is turned away from here on.
    global->contextManager->push(new ContextLevelEditor(level, source.levelName, source.saveFileName));
    return true;
}

void ContextLevelEditor::showError(const std::u16string& text)
{
    if (vyr->pConsole) {
        vyr->pConsole->printLine(text);
    }
    auto* message = new ContextConfirm();
    message->question = text;
    message->firstCaption = languageText(TXT_OK);
    message->build();
    global->contextManager->push(message);
}

ContextLevelEditor::ContextLevelEditor(EditorLevel* level_, const std::u16string& levelName,
                                       const std::u16string& saveFileName)
    : level(level_)
{
    clearColor = kEditorBackground;
    // Escape is this screen's own: it asks about saving, not only about leaving.
    cancelable = false;
    deleteWhenFinished = true;
    addChild(level);
    THELEVEL = level;
    // Only this one bit is remembered, which lets stopEditing restore it without undoing changes
    // to other flags.
    debugDrawingBefore = vyr->engineFlags & kDebugDrawing;
    vyr->engineFlags |= kDebugDrawing;
    ContextEditor& editor = prepareEditor(*level, levelName);
    EditorScreen& screen = EditorScreen::install(editor);
    screen.saveFileName = saveFileName;
    editor.setEditorCamera(editor.editorCamera.x, editor.editorCamera.y, editor.editorCamera.z);
    // This comes last so that what the setup altered, such as the identity counter, the name or
    // the camera, belongs to the unchanged state.
    screen.markUnchanged();
}

// Covers a screen that is destroyed without having been removed from the stack first.
ContextLevelEditor::~ContextLevelEditor() { stopEditing(); }

void ContextLevelEditor::onDeactivate(bool removed)
{
    if (removed) {
        stopEditing();
    }
}

void ContextLevelEditor::stopEditing()
{
    // May run twice, from onDeactivate and from the destructor. After the first run THELEVEL no
    // longer equals `level`, so the second does nothing, even if another level has been opened in
    // between.
    if (THELEVEL == level) {
        THELEVEL = nullptr;
        vyr->engineFlags = (vyr->engineFlags & ~kDebugDrawing) | debugDrawingBefore;
    }
}

void ContextLevelEditor::tickContents(double time, double dt)
{
    Context::tickContents(time, dt);
    leaveAsAnswered();
    if (vyr->pInput && vyr->pInput->isKeyPressed(KeyCode::Escape)) {
        // With nothing to lose there is nothing to ask.
        const EditorScreen* screen = editorScreen();
        // Without an editor screen it cannot be known whether anything changed, so that case asks
        // as well.
        if (screen && !screen->changed()) {
            finished = true;
        } else {
            askBeforeLeaving();
        }
    }
}

EditorScreen* ContextLevelEditor::editorScreen() const
{
    // Null when the level has no editor or when the editor's site is something other than an
    // EditorScreen; callers have to check.
    return level && level->editor ? dynamic_cast<EditorScreen*>(level->editor->site()) : nullptr;
}

void ContextLevelEditor::askBeforeLeaving()
{
    auto* question = new ContextConfirm();
    question->question = kLeaveQuestion;
    question->firstCaption = kSaveAndLeave;
    question->secondCaption = kLeaveWithoutSaving;
    // The question writes into a member of this screen, which must therefore outlive it;
    // leaveAsAnswered picks the value up in a later tick.
    question->result = &leaveAnswer;
    question->build();
    global->contextManager->push(question);
}

void ContextLevelEditor::leaveAsAnswered()
{
    const int32_t answer = leaveAnswer;
    // Cleared before it is acted on, so a save that fails is tried once and not again in every
    // tick. With -1, the value for no answer, nothing happens below.
    leaveAnswer = -1;
    EditorScreen* screen = editorScreen();
    // A level that could not be saved keeps the editor open: the status line says why.
    if (answer == 1 || (answer == 0 && screen && screen->save())) {
        finished = true;
    }
}
