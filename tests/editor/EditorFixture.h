#pragma once
#include <cmath>
#include <string>

#include "core/ChildIterator.h"
#include "core/Property.h"
#include "core/PropertyClass.h"
#include "editor/EditorContainerRow.h"
#include "editor/EditorPropertyRow.h"
#include "editor/EditorScreen.h"
#include "frontend/MenuFixture.h"
#include "level/A99Object.h"
#include "level/ContextEditor.h"
#include "level/EditorBezierPath.h"
#include "level/EditorLevel.h"
#include "media/Renderable.h"
#include "media/VyrGraphics.h"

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

    // A straight level path from the origin along x.
    EditorBezierPath* straightPath(float length)
    {
        auto* path = place<EditorBezierPath>(level->bezierList);
        path->addVertex(V3(0, 0, 0));
        path->addVertex(V3(length, 0, 0));
        path->onEditorChanged();
        return path;
    }

    // Holds Ctrl while the key is tapped.
    void tapWithCtrl(int32_t code)
    {
        vyr->pInput->setScriptedCode(kLeftCtrl, true);
        tap(code);
        vyr->pInput->setScriptedCode(kLeftCtrl, false);
        frame();
    }

    // Clicks the row where it stands, the panel first dragged by one of its group rows on the screen, as a person
    // does, until the row is on the screen: a row below the screen comes up with the lowest group row dragged to the
    // top, one above it down with the highest dragged to the bottom.
    void clickRow(const EditorPropertyRow& row)
    {
        const float edge = static_cast<float>(vyr->pVyrGraphics->virtualHeight) / 2 - 10;
        for (int32_t drags = 0; std::abs(middleOf(row).y) > edge - 10 && drags < 10; ++drags) {
            const float side = middleOf(row).y < 0 ? -1.0f : 1.0f;
            const EditorPropertyRow* handle = nullptr;
            findOutermostGroupRow(screen->widgetList, side, edge, handle);
            if (!handle) {
                break;
            }
            const V3 from = middleOf(*handle);
            pointAt(from);
            mouseButton(true);
            pointAt(V3(from.x, -side * edge, 0));
            mouseButton(false);
        }
        pointAt(middleOf(row));
        click();
        frame();
    }
    static V3 middleOf(const EditorPropertyRow& row) { return row.xform.transformCoord(V3()); }
    // The shown row of a group (a row that opens nothing when pressed) on the screen farthest toward the side (-1
    // down, 1 up).
    static void findOutermostGroupRow(VyrBase* parent, float side, float edge, const EditorPropertyRow*& outermost)
    {
        for (ChildIterator it(parent); !it.bDone; it.next()) {
            auto* child = static_cast<VyrBase*>(it.current);
            const auto* row = dynamic_cast<const EditorContainerRow*>(child);
            if (row && std::abs(middleOf(*row).y) < edge &&
                (!outermost || side * middleOf(*row).y > side * middleOf(*outermost).y)) {
                outermost = row;
            }
            findOutermostGroupRow(child, side, edge, outermost);
        }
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

    // The prepared object of a class row of the class list as a T, or null.
    template <class T = EditorObject>
    static T* preparedOf(const EditorPropertyRow& classRow)
    {
        return dynamic_cast<T*>(static_cast<PropertyClass&>(classRow.property).prepared());
    }

    static constexpr int32_t kLeftCtrl = 29;
    EditorLevel* level = nullptr;
    ContextEditor* editor = nullptr;
    EditorScreen* screen = nullptr;
};
