/*
 * Builds the tree of panel rows that mirrors a tree of properties. make() asks makeRow() for one
 * row by the property's class, then calls itself for the children of a property whose row is a
 * container. Supporting another property class means adding a test in makeRow().
 */
#include "editor/EditorRowFactory.h"

#include "core/ChildIterator.h"
#include "core/PropertyBitflag.h"
#include "core/PropertyBool.h"
#include "core/PropertyClass.h"
#include "core/PropertyContainer.h"
#include "core/PropertyDWORD.h"
#include "core/PropertyDouble.h"
#include "core/PropertyEnumBase.h"
#include "core/PropertyFloat.h"
#include "core/PropertyInt.h"
#include "core/PropertyPointer.h"
#include "core/PropertyReferenceBase.h"
#include "core/PropertySubObject.h"
#include "core/PropertyUColor.h"
#include "core/PropertyUString.h"
#include "editor/EditorBitflagRow.h"
#include "editor/EditorBoolRow.h"
#include "editor/EditorClassRow.h"
#include "editor/EditorContainerRow.h"
#include "editor/EditorEnumRow.h"
#include "editor/EditorPointerRow.h"
#include "editor/EditorRpcRow.h"
#include "editor/EditorSubObjectRow.h"
#include "editor/EditorValueRow.h"
#include "net/PropertyRPCBase.h"

namespace {

template <class P>
bool isExactly(const Property& property)
{
    // Compares the address of the class record, so an object of a class derived from P with a
    // record of its own does not match. That is why the order of the tests in makeRow() does not
    // matter.
    return property.getClass() == &P::classRecord;
}

}  // namespace

EditorPropertyRow* EditorRowFactory::make(Property& property, GUItheme& theme)
{
    EditorPropertyRow* row = makeRow(property, theme);
    // Asks the row and not the property, so kinds derived from EditorContainerRow, such as
    // EditorRpcRow, get their members' rows too.
    if (auto* group = dynamic_cast<EditorContainerRow*>(row)) {
        for (ChildIterator it(&property); !it.bDone; it.next()) {
            // The recursion gives a group inside a group its own members' rows before it joins its
            // parent.
            group->addChildItem(make(*static_cast<Property*>(it.current), theme));
        }
    }
    return row;
}

EditorPropertyRow* EditorRowFactory::makeRow(Property& property, GUItheme& theme)
{
    if (isExactly<PropertyContainer>(property)) {
        return new EditorContainerRow(static_cast<PropertyContainer&>(property), theme);
    }
    if (isExactly<PropertyRPCBase>(property)) {
        return new EditorRpcRow(static_cast<PropertyRPCBase&>(property), theme);
    }
    if (isExactly<PropertyClass>(property)) {
        return new EditorClassRow(static_cast<PropertyClass&>(property), theme);
    }
    if (isExactly<PropertyBool>(property)) {
        return new EditorBoolRow(static_cast<PropertyBool&>(property), theme);
    }
    if (isExactly<PropertySubObject>(property)) {
        return new EditorSubObjectRow(static_cast<PropertySubObject&>(property), theme);
    }
    // Both classes share one kind of row and one cast, which needs PropertyReferenceBase to derive
    // from PropertyPointer.
    if (isExactly<PropertyPointer>(property) || isExactly<PropertyReferenceBase>(property)) {
        return new EditorPointerRow(static_cast<PropertyPointer&>(property), theme);
    }
    if (isExactly<PropertyEnumBase>(property)) {
        return new EditorEnumRow(static_cast<PropertyEnumBase&>(property), theme);
    }
    if (isExactly<PropertyBitflag>(property)) {
        return new EditorBitflagRow(static_cast<PropertyBitflag&>(property), theme);
    }
    // These classes share a row that takes the plain Property, so no cast is needed.
    if (isExactly<PropertyInt>(property) || isExactly<PropertyFloat>(property) || isExactly<PropertyDouble>(property) ||
        isExactly<PropertyUString>(property) || isExactly<PropertyDWORD>(property) ||
        isExactly<PropertyUColor>(property)) {
        return new EditorValueRow(property, theme);
    }
    // A class that no test names still gets a row, which shows its text but has nothing to open.
    return new EditorPropertyRow(property, theme);
}
