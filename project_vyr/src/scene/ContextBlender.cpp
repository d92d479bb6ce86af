/*
 * Replaces the camera made by the base constructor with a BlenderCamera, which getBlenderCamera's
 * unchecked cast relies on.
 */
#include "scene/ContextBlender.h"

#include "scene/BlenderCamera.h"

VYR_REGISTER(ContextBlender, Context);

ContextBlender::ContextBlender()
{
    if (camera) {
        delete camera;
        camera = new BlenderCamera();
    }
}

BlenderCamera* ContextBlender::getBlenderCamera() const { return static_cast<BlenderCamera*>(camera); }
