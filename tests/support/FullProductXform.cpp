/*
 * Multiplies out a renderable's world matrix for row vectors, so a factor further right applies
 * later; unit scales and zero rotations are skipped.
 */
#include "FullProductXform.h"

#include "media/Renderable.h"
#include "media/Skin.h"

Matrix4 fullProductXform(const Renderable& object)
{
    const V3 one(1, 1, 1);
    Matrix4 m = object.baseMatrix;
    if (object.pSkin != nullptr) {
        object.pSkin->applyOrigin(m);
    }
    if (!(object.scale == one)) {
        m = m * Matrix4::scaling(object.scale);
    }
    const V3& r = object.rotation;
    if (!(r == V3())) {
        m = m * Matrix4::rotationYawPitchRoll(r.y, r.x, r.z);
    }
    if (!(object.postScale == one)) {
        m = m * Matrix4::scaling(object.postScale);
    }
    // Adding to the translation row moves the object after its scaling and rotation, so neither
    // affects the position.
    m.m[12] += object.position.x;
    m.m[13] += object.position.y;
    m.m[14] += object.position.z;
    return m * object.parentMatrix;
}
