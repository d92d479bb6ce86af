// The rows of the level editor's property panel, built for properties of plain fields and driven by the events
// the focus manager and their own items send them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "appdata/Global.h"
#include "core/PropertyBitflag.h"
#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyInt.h"
#include "core/PropertyUString.h"
#include "core/RuntimeClassManager.h"
#include "editor/EditorBitflagRow.h"
#include "editor/EditorContainerRow.h"
#include "editor/EditorEnumRow.h"
#include "editor/EditorRowFactory.h"
#include "editor/EditorRpcRow.h"
#include "editor/EditorValueRow.h"
#include "frontend/MenuFixture.h"
#include "level/PropertyEnum.h"
#include "net/PropertyRPCBase.h"
#include "net/RPC.h"
#include "scene/FocusManager.h"
#include "widgets/GUIitemButton.h"
#include "widgets/GUIitemTextField.h"

namespace {

using PropertyRowTest = MenuFixture;

// The row keeps referring to the property rather than copying it, so each test declares the
// property first and lets the row be destroyed before it.
std::unique_ptr<EditorPropertyRow> rowFor(Property& property)
{
    return std::unique_ptr<EditorPropertyRow>(EditorRowFactory::make(property, *global->themeMinimal));
}

// Sends the click the way the focus manager would deliver it; the result tells whether the row
// took the event.
bool clickOnRow(VyrBase* row) { return vyr->pFocusManager->sendEvent(FocusManager::CLICK, vyr->pFocusManager, row); }

// The properties share one number because only the type of the row is examined, never a value.
TEST_F(PropertyRowTest, EachPropertyGetsTheRowOfItsExactClass)
{
    int32_t number = 0;
    // A null pointer ends the label list, so this flag property has a single named bit.
    const char16_t* const labels[] = {u"a", nullptr};
    PropertyContainer group(u"group", 0);
    const auto& classes = RuntimeClassManager::getInstance()->classArray;
    // Takes the first registered kind of RPC that has a factory, since create() below needs one to
    // build an instance.
    const auto callClass = *std::find_if(classes.begin(), classes.end(), [](const RuntimeClass* c) {
        return c->isKindOf(&RPC::classRecord) && c->factory;
    });
    PropertyRPCBase call(u"call", 0, std::unique_ptr<RPC>(callClass->create<RPC>()));
    PropertyInt counter(u"counter", 0, &number, 0, 9);
    PropertyBitflag bits(u"bits", 0, &number, labels);
    PropertyInt plain(u"plain", 0, &number);
    EXPECT_NE(dynamic_cast<EditorContainerRow*>(rowFor(group).get()), nullptr);
    EXPECT_NE(dynamic_cast<EditorRpcRow*>(rowFor(call).get()), nullptr) << "a call is a group, but gets its own row";
    EXPECT_NE(dynamic_cast<EditorValueRow*>(rowFor(counter).get()), nullptr) << "a whole number in a range is typed";
    EXPECT_NE(dynamic_cast<EditorBitflagRow*>(rowFor(bits).get()), nullptr);
    EXPECT_NE(dynamic_cast<EditorValueRow*>(rowFor(plain).get()), nullptr);
}

TEST_F(PropertyRowTest, AGroupRowHoldsTheRowsOfItsMembersAtEveryDepth)
{
    int32_t number = 0;
    bool flag = false;
    PropertyContainer group(u"group", 0);
    group.append(new PropertyInt(u"plain", 0, &number));
    // append() hands back the group it was given, so the inner group can be filled after it is
    // attached. Both groups are complete before the row is built.
    auto* inner = group.append(new PropertyContainer(u"inner", 0));
    inner->append(new PropertyBool(u"flag", 0, &flag));
    auto row = rowFor(group);
    ASSERT_EQ(row->countChildren(), 2);
    auto* innerRow = dynamic_cast<EditorContainerRow*>(static_cast<VyrBase*>(row->firstChild->next));
    ASSERT_NE(innerRow, nullptr);
    ASSERT_EQ(innerRow->countChildren(), 1);
    // Compares addresses, not contents: the innermost row must be bound to the very property that
    // sits in the inner group.
    EXPECT_EQ(&static_cast<EditorPropertyRow*>(static_cast<VyrBase*>(innerRow->firstChild))->property,
              inner->firstChild);
}

TEST_F(PropertyRowTest, AnEnumerationOpensToALineAValueAndTheChosenValueFoldsItAgain)
{
    int32_t value = 0;
    PropertyEnum property(u"mode", 0, &value, 4);
    auto row = rowFor(property);
    V3 cursor;
    row->layout(cursor, 200);
    row->open();
    // The row's own line of 10 plus four values of 10 each.
    EXPECT_EQ(row->rowHeight, 50);
    // The children are the values in order, so the third one stands for value 2, counting from 0.
    auto* third = static_cast<GUIitemButton*>(row->firstChild->next->next);
    third->sendOwnEvent(GUIitem::EVENT_ACTIVATED);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(row->rowHeight, 10);

    PropertyEnum fixed(u"fixed", EditorPropertyRow::kReadOnly, &value, 4);
    auto readOnly = rowFor(fixed);
    readOnly->open();
    EXPECT_EQ(readOnly->rowHeight, 10) << "a read-only value never opens";
}

// Each case starts from "old" with a fresh property and row. An empty text is not the way to clear
// a value: that takes a text made of the single kClearText character.
TEST_F(PropertyRowTest, ACommittedTextSetsTheValueAnEmptyOneKeepsItAndDeleteClearsIt)
{
    const struct {
        std::u16string typed;
        std::u16string after;
    } cases[] = {{u"new", u"new"}, {u"", u"old"}, {std::u16string(1, GUIitemTextField::kClearText), u""}};
    for (const auto& c : cases) {
        std::u16string value = u"old";
        PropertyUString property(u"name", 0, &value);
        auto row = rowFor(property);
        auto& valueRow = static_cast<EditorValueRow&>(*row);
        valueRow.open();
        // The open row is two lines high, its own and the text field's, and falls back to 10 after
        // the commit.
        EXPECT_EQ(valueRow.rowHeight, 20);
        EXPECT_EQ(vyr->pFocusManager->focused.get(), valueRow.textField);
        // The text is put straight into the field, so commit() is the only step that can carry it
        // to the property.
        valueRow.textField->text = c.typed;
        valueRow.textField->commit();
        EXPECT_EQ(value, c.after) << wideToUtf8(c.typed);
        EXPECT_EQ(valueRow.rowHeight, 10);
        EXPECT_FALSE(valueRow.editing);
        // Lets go of the focus while the row and its text field still exist, as both are destroyed
        // at the end of this pass.
        vyr->pFocusManager->setFocus(nullptr);
    }
}

TEST_F(PropertyRowTest, AClickTurnsASwitchOverUnlessItIsReadOnlyAndIsTakenEitherWay)
{
    for (int32_t flags : {0, EditorPropertyRow::kReadOnly}) {
        bool value = false;
        PropertyBool property(u"switch", flags, &value);
        auto row = rowFor(property);
        EXPECT_TRUE(clickOnRow(row.get()));
        // The value starts as false, so it must be true after the click without flags and still
        // false when read-only.
        EXPECT_EQ(value, flags == 0);
    }
}

TEST_F(PropertyRowTest, AFoldedGroupSuspendsItsRowsAndUnfoldingShowsThemAsTheyWereLeft)
{
    std::u16string value = u"x";
    PropertyContainer group(u"group", 0);
    group.append(new PropertyUString(u"name", 0, &value));
    auto row = rowFor(group);
    auto& inner = *static_cast<EditorValueRow*>(row->firstChild);
    inner.open();
    V3 cursor;
    row->layout(cursor, 200);
    // Layout moves the cursor down towards negative y: 10 for the group and 20 for the open text
    // row.
    EXPECT_EQ(cursor.y, -30) << "the group's line and the open row's two";
    clickOnRow(row.get());
    // Layout goes on from the cursor it is given, so each measurement has to start from zero
    // again.
    cursor = V3();
    row->layout(cursor, 200);
    EXPECT_TRUE(inner.bSuspended);
    EXPECT_EQ(cursor.y, -10);
    clickOnRow(row.get());
    row->layout(cursor = V3(), 200);
    EXPECT_FALSE(inner.bSuspended);
    // Folding hides the row without closing it, so the text field opened earlier is still being
    // edited.
    EXPECT_TRUE(inner.editing);
}

TEST_F(PropertyRowTest, ChoosingABitFlagTurnsItsBitOverAndMarksItsOptionWhileTheRowStaysOpen)
{
    // Binary 10: the flag "one" is clear and "two" is set.
    int32_t bits = 2;
    const char16_t* const labels[] = {u"one", u"two", nullptr};
    PropertyBitflag property(u"bits", 0, &bits, labels);
    auto row = rowFor(property);
    row->open();
    auto* first = static_cast<GUIitemButton*>(row->firstChild);
    auto* second = static_cast<GUIitemButton*>(row->firstChild->next);
    // The caption is one mark character followed by the label, which is why the later checks look
    // at character 0 only.
    EXPECT_EQ(second->caption, std::u16string(1, EditorBitflagRow::kSetMark) + u"two");
    first->sendOwnEvent(GUIitem::EVENT_ACTIVATED);
    second->sendOwnEvent(GUIitem::EVENT_ACTIVATED);
    // Turning over the first bit makes 2 into 3, and turning over the second makes 3 into 1.
    EXPECT_EQ(bits, 1);
    EXPECT_EQ(first->caption[0], EditorBitflagRow::kSetMark);
    EXPECT_EQ(second->caption[0], EditorBitflagRow::kClearMark);
    // One line for the row and one for each of the two flags, so neither choice has folded it.
    EXPECT_EQ(row->rowHeight, 30);
}

}  // namespace
