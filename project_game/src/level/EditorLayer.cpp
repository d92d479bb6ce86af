/*
 * Gives a scenery layer a camera that doesn't snap to pixels and stored parallax factors, and
 * draws its children over a dimming rectangle in the editor.
 */
#include "level/EditorLayer.h"

#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "level/ContextEditor.h"
#include "level/EditorDrawing.h"
#include "media/Camera.h"
#include "media/ImmediateDraw.h"

VYR_REGISTER(EditorLayer, Context);

namespace {

// Black at a quarter opacity: in the editor each layer dims the layers behind it.
constexpr UColor kEditorDimming = 0x40000000;

}  // namespace

EditorLayer::EditorLayer()
{
    if (camera) {
        camera->bSnapToPixels = false;
    }
}

void EditorLayer::addPropertiesTo(PropertyContainer& container)
{
    VyrBase::addPropertiesTo(container);
    auto* parallax = container.append(new PropertyContainer(u"parallaxScaling", 0));
    parallax->append(new PropertyFloat(u"x", 0, &parallaxScalingX));
    parallax->append(new PropertyFloat(u"y", 0, &parallaxScalingY));
}

void EditorLayer::renderContents()
{
    if (ContextEditor::active() && camera) {
        // The rectangle covers what this layer's own camera sees, and comes before the children so
        // that they aren't dimmed by it.
        const Camera::Rect view = camera->getVisibleRect(0);
        drawFilledRect(view.left, view.top, view.right, view.bottom, kEditorDimming);
    }
    // The guard must be a named local: it has to last until the children are drawn.
    const EditorDrawing::LabelsOnTop labelsOnTop;
    Context::renderContents();
}
