/*
 * Stores a delay in seconds, shows it beside the command in the editor and passes it to the
 * in-game NavDelay. The delay is a setting of its own, apart from the common duration that
 * spawnCommand applies.
 */
#include "level/EditorNavDelay.h"

#include "core/PropertyContainer.h"
#include "core/PropertyDouble.h"
#include "level/ContextEditor.h"
#include "level/EditorDrawing.h"
#include "media/FontQuad.h"
#include "objects/NavDelay.h"

VYR_REGISTER(EditorNavDelay, EditorNavCommand);

void EditorNavDelay::addPropertiesTo(PropertyContainer& container)
{
    EditorNavCommand::addPropertiesTo(container);
    container.append(new PropertyDouble(u"delay", 0, &delay));
}

void EditorNavDelay::render()
{
    EditorNavCommand::render();
    if (ContextEditor::active()) {
        // Three decimals are shown, so the default delay reads 1.000 sec.
        EditorDrawing::label(position + V3(10, 10, 0), 0xFF808080, formatString(u"%.3lf sec", delay),
                             FontQuad::kTopLeft);
    }
}

NavCommand* EditorNavDelay::spawnInGameNavCommandPartial(int32_t& spawnSequence)
{
    return spawnRecorded<NavDelay>(new NavDelay, spawnSequence,
                                   [&](NavDelay& command) { command.setParameters(delay); });
}
