/*
 * Lays out a foldable group, its own row first and then, while it is open, its members in a
 * narrower column; a click flips isOpen, which layout() turns into suspended or resumed members.
 */
#include "editor/EditorContainerRow.h"

#include "core/ChildIterator.h"
#include "core/Event.h"
#include "core/PropertyContainer.h"
#include "scene/FocusManager.h"

namespace {
constexpr char16_t kContainerMark = 0x80;
constexpr int32_t kIndent = 10;
}  // namespace

EditorContainerRow::EditorContainerRow(PropertyContainer& container, GUItheme& theme_, bool startsOpen)
    : EditorPropertyRow(container, theme_), isOpen(startsOpen)
{
    prefix = std::u16string(1, kContainerMark);
    color = kTint;
}

void EditorContainerRow::layout(V3& cursor, int32_t rowWidth)
{
    EditorPropertyRow::layout(cursor, rowWidth);
    setChildrenSuspended(!isOpen);
    if (!isOpen) {
        return;
    }
    V3 inner(kIndent / 2, static_cast<float>(-rowHeight / 2), 0);
    const float top = inner.y;
    for (ChildIterator it(this); !it.bDone; it.next()) {
        if (auto* row = dynamic_cast<EditorPropertyRow*>(static_cast<VyrBase*>(it.current))) {
            row->layout(inner, rowWidth - kIndent);
        }
    }
    // The members' height is handed on to the caller: if they lower inner.y from -10 to -50,
    // cursor.y drops by 40 and the next row starts below them.
    cursor.y -= top - inner.y;
}

bool EditorContainerRow::handleEvent(Event& event)
{
    if (event.code == FocusManager::CLICK && event.target == this) {
        isOpen = !isOpen;
        sendChanged();
        return true;
    }
    return EditorPropertyRow::handleEvent(event);
}
