#pragma once
#include <string>

#include "core/ChildIterator.h"
#include "core/Property.h"
#include "editor/EditorPropertyRow.h"
#include "editor/EditorScreen.h"
#include "frontend/MenuFixture.h"
#include "level/A99Object.h"
#include "level/ContextEditor.h"
#include "level/EditorLevel.h"
#include "media/Renderable.h"

// An empty level open in the editor on top of the program's screen stack, with the generated data loaded.
class EditorFixture : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        level = EditorLevel::createEmptyLevel();
        THELEVEL = level;
        editor = level->editor;
        screen = &EditorScreen::install(*editor);
        show(level);
    }

    void TearDown() override
    {
        THELEVEL = nullptr;
        MenuFixture::TearDown();
    }

    // A level object without a skin of its own in the list or layer, at the point.
    template <class T = A99Object>
    T* place(VyrBase* list, const V3& at = V3())
    {
        auto* object = new T;
        object->position = at;
        list->addChild(object);
        object->onXformChanged();
        return object;
    }

    // Holds Ctrl while the key is tapped.
    void tapWithCtrl(int32_t code)
    {
        vyr->pInput->setScriptedCode(kLeftCtrl, true);
        tap(code);
        vyr->pInput->setScriptedCode(kLeftCtrl, false);
        frame();
    }

    size_t panelRows() const { return static_cast<size_t>(screen->widgetList->countChildren()); }

    // The first row of the panel, at any depth, that shows the property of that name.
    EditorPropertyRow* panelRowNamed(const std::u16string& name) const { return rowNamed(screen->widgetList, name); }
    static EditorPropertyRow* rowNamed(VyrBase* parent, const std::u16string& name)
    {
        for (ChildIterator it(parent); !it.bDone; it.next()) {
            auto* row = dynamic_cast<EditorPropertyRow*>(it.current);
            if (row && row->property.name == name) {
                return row;
            }
            if (EditorPropertyRow* found = rowNamed(static_cast<VyrBase*>(it.current), name)) {
                return found;
            }
        }
        return nullptr;
    }

    static constexpr int32_t kLeftCtrl = 29;
    EditorLevel* level = nullptr;
    ContextEditor* editor = nullptr;
    EditorScreen* screen = nullptr;
};
