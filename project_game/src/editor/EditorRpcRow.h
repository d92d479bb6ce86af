#pragma once
#include "editor/EditorContainerRow.h"

class PropertyRPCBase;

// A replicated call with the rows of its arguments: Ctrl+X runs the call, unless it has no object to run on.
class EditorRpcRow : public EditorContainerRow {
public:
    static constexpr UColor kTint = 0xFFFFC0C0;

    EditorRpcRow(PropertyRPCBase& call, GUItheme& theme);

    bool handleEvent(Event& event) override;

private:
    PropertyRPCBase& call;
};
