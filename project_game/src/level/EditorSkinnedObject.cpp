/*
 * Lets derived level objects own their mesh: replaceSkin swaps it, while highDetail and findQuad
 * help decide how it is built.
 */
#include "level/EditorSkinnedObject.h"

#include "base/EffectSupport.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "media/Quad.h"

VYR_REGISTER(EditorSkinnedObject, A99Object);

EditorSkinnedObject::EditorSkinnedObject() { bOwnsSkin = true; }

void EditorSkinnedObject::replaceSkin(Skin* skin)
{
    if (pSkin) {
        pSkin->destroy();
    }
    // Cleared first, so setSkin cannot meet the destroyed skin through pSkin.
    pSkin = nullptr;
    setSkin(skin);
}

bool EditorSkinnedObject::highDetail() { return graphicsDetail() > 0; }

Quad* EditorSkinnedObject::findQuad(const char16_t* name)
{
    return vyr && vyr->pResourceManager ? dynamic_cast<Quad*>(vyr->pResourceManager->find(false, name)) : nullptr;
}
