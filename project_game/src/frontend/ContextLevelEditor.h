#pragma once
#include <cstdint>
#include <string>

#include "scene/Context.h"

class EditorLevel;
class EditorScreen;

// The level editor's screen: holds the level document being edited, which it makes the one open in the editor
// while it is on the stack, so that the document, its layers and lists and its editor tick, draw and receive the
// pointer and the keys, and turns the engine's debug drawing on so that the level objects show their rails,
// reaches and links. Escape leaves, and asks first whether to save (or to stay) when the level was changed since it
// was opened or saved; the document is discarded when the screen ends.
class ContextLevelEditor : public Context {
public:
    // Reads the named level (see LevelSource) and pushes the editor on it. A level that is missing or refused,
    // or a second editor, shows a message over the current screen instead and changes nothing.
    static bool open(const std::u16string& name);

    ContextLevelEditor(EditorLevel* level, const std::u16string& levelName, const std::u16string& saveFileName);
    ~ContextLevelEditor() override;

    void onDeactivate(bool removed) override;
    void tickContents(double time, double dt) override;

    EditorLevel* level;

private:
    static void showError(const std::u16string& text);
    // The level is no longer the edited one; the debug drawing is as it was before.
    void stopEditing();

    // Escape's question: leave after saving (0), leave without saving (1), or stay.
    void askBeforeLeaving();
    EditorScreen* editorScreen() const;
    void leaveAsAnswered();

    uint32_t debugDrawingBefore = 0;
    int32_t leaveAnswer = -1;
};
