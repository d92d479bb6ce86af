#include "core/MousePointer.h"

#include "core/Context.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "media/Skin.h"
#include "media/VyrInput.h"

void MousePointer::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    // The image joins once the loader registered it; until then the pointer only tracks its position.
    if (!pSkin && vyr->pResourceManager) {
        setSkin(static_cast<Skin*>(vyr->pResourceManager->find(false, u"mousePointer:0")));
    }
    if (vyr->currentContext) {
        setPosition(vyr->currentContext->mousePosition);
    }
    bHidden = vyr->pInput && vyr->pInput->inputMode == VyrInput::MODE_TOUCH;
}
