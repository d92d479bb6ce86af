/*
 * Finds the tools by casting the active site; any other kind of site gives null.
 */
#include "editor/EditorTools.h"

#include "level/ContextEditor.h"

EditorTools* EditorTools::active() { return dynamic_cast<EditorTools*>(ContextEditor::activeSite()); }
