/*
 * Places an object in the world, decides whether it can be seen and draws it through its skin.
 * Setters change one part of the placement and call onXformChanged, which rebuilds the matrix, its
 * inverse where one is kept, and then the bounding circle. render tests that circle against the
 * active camera, sets the device up and hands over to the skin. Hit tests run the other way,
 * taking world points through the inverse matrix into the skin's space. Objects with
 * bSkipVisibility keep no current bounds, so the bounds tests refuse them.
 */
#include "media/Renderable.h"

#include <algorithm>
#include <cmath>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "core/PropertyPointer.h"
#include "core/PropertyUColor.h"
#include "core/Vyr.h"
#include "media/Camera.h"
#include "media/PictureLog.h"
#include "media/Skin.h"
#include "media/VertexBuffer.h"
#include "media/VyrGraphics.h"

VYR_REGISTER(Renderable, VyrBase);

namespace {

constexpr V3 kOne{1, 1, 1};

// Each child property gets the address of a component of v, so callers pass a lasting member and
// not a temporary.
PropertyContainer* vectorProperty(const char16_t* name, V3& v)
{
    auto* container = new PropertyContainer(name, 0);
    container->append(new PropertyFloat(u"x", 0, &v.x));
    container->append(new PropertyFloat(u"y", 0, &v.y));
    container->append(new PropertyFloat(u"z", 0, &v.z));
    return container;
}

// Halves the opacity and keeps the colour: 0xFF123456 becomes 0x7F123456.
UColor halfAlpha(UColor c)
{
    return ((c >> 24) / 2) << 24 | (c & 0x00FFFFFF);
}

} // namespace

Renderable::~Renderable()
{
    if (bOwnsSkin && pSkin != nullptr) {
        pSkin->destroy();
        pSkin = nullptr;
    }
}

void Renderable::addPropertiesTo(PropertyContainer& container)
{
    VyrBase::addPropertiesTo(container);
    container.append(new PropertyFloat(u"collisionSensitivity", 0, &collisionSensitivity));
    container.append(vectorProperty(u"position", position));
    container.append(vectorProperty(u"rotation", rotation));
    container.append(vectorProperty(u"scale", scale));
    container.append(new PropertyUColor(u"color", 0, &color));
    // Only a skin that the object does not own is listed, as a reference to a resource.
    if (!bOwnsSkin) {
        container.append(new PropertyPointer(u"pSkin", PROPERTY_RESOURCE, &pSkin, &Skin::classRecord));
    }
}

// Multiplying by white or by full opacity changes nothing, so those cases just select the first
// argument. Colour and alpha are decided apart: 0x80FFFFFF selects for colour but modulates for
// alpha. A mask pass keeps the states it has already set.
void Renderable::setRenderStates()
{
    if (vyr->pVyrGraphics->bMaskPass) {
        return;
    }
    GfxRenderStates& states = vyr->pVyrGraphics->dxDevice->renderStates();
    states.colorOp = (color & 0x00FFFFFF) == 0x00FFFFFF ? GfxTextureOp::SelectArg1 : GfxTextureOp::Modulate;
    states.alphaOp = (color >> 24) == 0xFF ? GfxTextureOp::SelectArg1 : GfxTextureOp::Modulate;
}

// Appends scaling, rotation, post-scaling and translation to m, in that order; each product on the
// right acts after what m already does. Post-scaling therefore stretches along the outer axes, not
// the object's turned ones. Steps that equal the identity are skipped.
void Renderable::buildLocalMatrix(Matrix4& m)
{
    const VyrGraphics& g = *vyr->pVyrGraphics;
    if (scaleMode == SCALE_PIXEL) {
        m = m * Matrix4::scaling(V3(scale.x * g.pixelScale.x, scale.y * g.pixelScale.y, scale.z * g.pixelScale.z));
    } else if (scaleMode == SCALE_ASPECT) {
        // Evens out a viewport of another shape: a virtual aspect of 4/3 in a 16/9 viewport
        // multiplies the y scale by 0.75.
        m = m * Matrix4::scaling(V3(scale.x, scale.y * g.virtualAspect / g.viewportAspect, scale.z));
    } else if (!(scale == kOne)) {
        m = m * Matrix4::scaling(scale);
    }
    if (!(rotation == V3())) {
        m = m * Matrix4::rotationYawPitchRoll(rotation.y, rotation.x, rotation.z);
    }
    if (!(postScale == kOne)) {
        m = m * Matrix4::scaling(postScale);
    }
    // Adding to the translation entries equals a product with a translation matrix, as long as m
    // is affine.
    m.m[12] += position.x;
    m.m[13] += position.y;
    m.m[14] += position.z;
}

// True when nothing but a plain scale, a turn about z and a position shapes the matrix, which is
// what calcPlanarXform can express.
bool Renderable::isPlanar() const
{
    return scaleMode == SCALE_PLAIN && rotation.x == 0 && rotation.y == 0 && postScale == kOne &&
           baseMatrix.isIdentity() && parentMatrix.isIdentity();
}

void Renderable::calcPlanarXform()
{
    // The full product (origin, scaling, rotation, translation, parent) reduced to the entries that are not
    // zero. Matrix4::operator* sums each entry from +0 in k order: a single product p comes out as 0 + p
    // (a -0 turns +0), and a skipped step multiplies by the identity, which the sums turn into the same.
    Matrix4 origin;
    // Only the translation entries of origin are read below, so this path relies on applyOrigin
    // doing nothing but translate.
    if (pSkin != nullptr) {
        pSkin->applyOrigin(origin);
    }
    const float tx = 0.0f + origin.m[12] * scale.x;
    const float ty = 0.0f + origin.m[13] * scale.y;
    const float tz = 0.0f + origin.m[14] * scale.z;
    const Turn& t = turn();
    const float sx = 0.0f + scale.x;
    const float sy = 0.0f + scale.y;
    xform = Matrix4();
    xform.m[0] = 0.0f + sx * t.c;
    xform.m[1] = 0.0f + sx * t.s;
    xform.m[4] = 0.0f + sy * t.minusS;
    xform.m[5] = 0.0f + sy * t.c;
    xform.m[10] = 0.0f + scale.z;
    // The origin is scaled, turned and then moved: an origin offset of -10 at scale 2, unturned,
    // with x position 100 gives tx = -20 and an entry of 80.
    xform.m[12] = (0.0f + (tx * t.c + ty * t.minusS)) + position.x;
    xform.m[13] = (0.0f + (tx * t.s + ty * t.c)) + position.y;
    xform.m[14] = tz + position.z;
}

Renderable::Turn Renderable::Turn::of(float angle)
{
    // Reading the entries from a built matrix leaves the sign convention of the turn to Matrix4.
    const Matrix4 roll = Matrix4::rotationZ(angle);
    return {angle, roll.m[0], roll.m[1], roll.m[4]};
}

const Renderable::Turn& Renderable::turn()
{
    static const Turn none;
    if (rotation.z == 0) {
        return none;
    }
    // Most objects keep their angle from frame to frame: the sine and cosine are kept with it.
    if (rotation.z != turn_.angle) {
        turn_ = Turn::of(rotation.z);
    }
    return turn_;
}

// The general order is base matrix, skin origin, local placement, parent; the planar shortcut has
// to give the same result.
void Renderable::calcXform()
{
    if (isPlanar()) {
        calcPlanarXform();
    } else {
        xform = baseMatrix;
        if (pSkin != nullptr) {
            pSkin->applyOrigin(xform);
        }
        buildLocalMatrix(xform);
        xform = xform * parentMatrix;
    }
    if (bHasInvXform) {
        ++vyr->matrixInversions;
        // A scale of 0 on an axis leaves no inverse, so an object with bHasInvXform must not be
        // flattened that way.
        if (!xform.inverse(invXform)) {
            VYR_FATAL(u"Matrix inversion failed.");
        }
    }
}

// Reads xform, so it has to run after calcXform. The radius is the transformed distance from the
// skin's centre to its bounds corner: 5 units at a uniform scale of 2 give 10.
void Renderable::calcBounds()
{
    if (bSkipVisibility) {
        return;
    }
    if (pSkin == nullptr) {
        boundsCenter = xform.transformCoord(V3());
        boundsRadius = 0;
        return;
    }
    boundsCenter = xform.transformCoord(pSkin->center);
    boundsRadius = (xform.transformCoord(pSkin->getBoundsCorner()) - boundsCenter).length();
}

void Renderable::updateVisibility()
{
    if (bSkipVisibility || Camera::active == nullptr) {
        bVisible = true;
        return;
    }
    const Camera::Rect view = Camera::active->getVisibleRect(boundsCenter.z);
    const V3& c = boundsCenter;
    const float r = boundsRadius;
    // Compares the box around the circle with the view at the object's depth. Touching counts as
    // visible: with the right edge at 100 and radius 5, a centre at x 105 is drawn and one at 106
    // is not.
    bVisible = !(view.left > c.x + r || c.x - r > view.right || c.y - r > view.top || view.bottom > c.y + r);
}

bool Renderable::isPointInsideSkin(const V3& p)
{
    // The skin test comes first, so an object without one does not reach world2local and its need
    // for an inverse.
    return pSkin != nullptr && pSkin->isPointInside(world2local(p));
}

bool Renderable::isPointInsideBounds(const V3& p, float factor)
{
    VYR_CHECK(!bSkipVisibility);
    return boundsCenter.isWithin(p, boundsRadius * factor);
}

bool Renderable::isPointInsideCollisionBounds(const V3& p)
{
    VYR_CHECK(!bSkipVisibility);
    return boundsCenter.isWithin(p, boundsRadius * collisionSensitivity);
}

bool Renderable::collide(Renderable* other)
{
    VYR_CHECK(!bSkipVisibility && !other->bSkipVisibility);
    ++vyr->collisionChecks;
    // Each radius is weighted by its own sensitivity: 10 at 0.5 and 20 at 1 collide within a
    // distance of 25.
    return boundsCenter.isWithin(other->boundsCenter,
                                 boundsRadius * collisionSensitivity + other->boundsRadius * other->collisionSensitivity);
}

V3 Renderable::local2world(const V3& p)
{
    return xform.transformCoord(pSkin != nullptr ? pSkin->deformPoint(p) : p);
}

// Undoes local2world in reverse order, the matrix first and then the skin's deformation.
V3 Renderable::world2local(const V3& p) const
{
    VYR_CHECK(bHasInvXform);
    const V3 local = invXform.transformCoord(p);
    return pSkin != nullptr ? pSkin->undeformPoint(local) : local;
}

void Renderable::onXformChanged()
{
    // Objects read from packets in tools and tests can exist without an engine: no view to place them in.
    if (!vyr || !vyr->pVyrGraphics) {
        return;
    }
    ++vyr->updateVisuals;
    // render compares this frame number to mark objects whose placement changed in the current
    // frame.
    lastXformFrame = vyr->frameCounter;
    calcXform();
    calcBounds();
}

void Renderable::setScaleXY(float s)
{
    scale.x = scale.y = s;
    onXformChanged();
}

void Renderable::setPostScale(const V3& s)
{
    postScale = s;
    onXformChanged();
}

void Renderable::setPostScaleXY(float s)
{
    postScale.x = postScale.y = s;
    onXformChanged();
}

void Renderable::setBaseMatrix(const Matrix4& m)
{
    baseMatrix = m;
    onXformChanged();
}

void Renderable::setParentMatrix(const Matrix4& m)
{
    parentMatrix = m;
    onXformChanged();
}

void Renderable::setPosition(const V3& p)
{
    position = p;
    onXformChanged();
}

void Renderable::setScale(const V3& s)
{
    scale = s;
    onXformChanged();
}

void Renderable::setSkin(Skin* skin)
{
    // Setting the same skin again recalculates nothing, so a skin changed in place needs a
    // separate onXformChanged for new bounds.
    if (skin != pSkin) {
        pSkin = skin;
        onXformChanged();
    }
}

// A short path that rebuilds only xform: it does not check isPlanar and leaves bounds, inverse and
// lastXformFrame as they were. Callers must use it only on planar objects and refresh whatever
// else they need.
void Renderable::placeInPlane(const V3& newPosition, const Turn& newTurn, const V3& newScale)
{
    position = newPosition;
    rotation.z = newTurn.angle;
    // Stored together with rotation.z, so turn finds its cached angle matching and computes no
    // sine or cosine.
    turn_ = newTurn;
    scale = newScale;
    calcPlanarXform();
}

// Null arguments keep the current values; the matrix and bounds are rebuilt once for all changes
// together.
void Renderable::setup(Skin* skin, const V3* newPosition, const V3* newRotation, const V3* newScale,
                       const Matrix4* base, const Matrix4* parentM)
{
    if (skin != nullptr) {
        pSkin = skin;
    }
    if (newPosition != nullptr) {
        position = *newPosition;
    }
    if (newRotation != nullptr) {
        rotation = *newRotation;
    }
    if (newScale != nullptr) {
        scale = *newScale;
    }
    if (base != nullptr) {
        baseMatrix = *base;
    }
    if (parentM != nullptr) {
        parentMatrix = *parentM;
    }
    onXformChanged();
}

bool Renderable::isMouseInside()
{
    // The pointer's world position belongs to the object's context; objects outside a context never hit.
    V3 pointer;
    // The order matters: the inverse must exist and the pointer must be filled in before the skin
    // test uses them.
    return !bSkipVisibility && bHasInvXform && vyr->findPointerPosition(*this, pointer) && isPointInsideSkin(pointer);
}

void Renderable::netSerialize(Packet& packet)
{
    VyrBase::netSerialize(packet);
    // Reading overwrites fields without going through the setters, so the derived matrix and
    // bounds are rebuilt here.
    if (!packet.bWriting) {
        onXformChanged();
    }
}

void Renderable::render()
{
    if (bHidden) {
        return;
    }
    updateVisibility();
    ++vyr->renderablesTotal;
    if (!bVisible) {
        return;
    }
    ++vyr->renderablesVisible;
    PictureLog::note(*this);
    setRenderStates();
    // The debug bits are raised for this object alone and put back at the end; a return added in
    // between would leak them into the next object.
    const int32_t rememberedDebug = vyr->debugLevel;
    vyr->debugLevel |= debugDisplay;
    if ((vyr->debugLevel & 0x80) != 0 && lastXformFrame == vyr->frameCounter) {
        vyr->debugLevel |= 0x40;
    }
    if (!vyr->bDebugLocked) {
        // The object under the pointer shows its collision circle and overdraw, the focused one its outline.
        if (vyr->hoveredObject() == this) {
            vyr->debugLevel |= 0x10 | 0x40;
        }
        if (vyr->focusedObject() == this) {
            vyr->debugLevel |= 0x8;
        }
    }
    vyr->pVyrGraphics->dxDevice->setTransform(GfxTransform::World, xform);
    if (pSkin != nullptr) {
        pSkin->draw(this);
    }
    if (!bSkipVisibility) {
        drawDebugOverlays();
    }
    vyr->debugLevel = rememberedDebug;
}

void Renderable::drawDebugOverlays()
{
    const bool collision = (vyr->debugLevel & 0x10) != 0;
    const bool bounds = (vyr->debugLevel & 0x20) != 0;
    if (!collision && !bounds) {
        return;
    }
    GfxDevice& device = *vyr->pVyrGraphics->dxDevice;
    // The overlay vertices are already in world coordinates, so the object's own matrix must not
    // apply to them.
    device.setTransform(GfxTransform::World, Matrix4::identity());
    // A line list joins vertices in pairs, so 64 points make 32 dashes with gaps between. Starting
    // one circle at step 1 and the other at step 0 puts the dashes of one into the gaps of the
    // other when the radii match.
    auto circle = [this](Vertex* v, int first, float radius, UColor c) {
        for (int i = 0; i < 64; ++i) {
            const float a = static_cast<float>(i + first) * 6.28f / 64;
            v[i] = {boundsCenter.x + std::cos(a) * radius, boundsCenter.y + std::sin(a) * radius, position.z, c, 0, 0};
        }
    };
    if (collision) {
        VertexBuffer buffer(64);
        // Red at half the object's opacity: an opaque object gives 0x7FFF0000.
        circle(buffer.pVertices.get(), 1, boundsRadius * collisionSensitivity, halfAlpha(color & 0xFF000000) | 0xFF0000);
        buffer.upload();
        buffer.draw(nullptr, VertexBuffer::LINELIST, 0, -1);
    }
    if (bounds) {
        // 64 vertices for the circle and 8 for two crosses of two lines each: white at the
        // position, red at the centre of the bounds.
        VertexBuffer buffer(72);
        Vertex* v = buffer.pVertices.get();
        circle(v, 0, boundsRadius, halfAlpha(color));
        const float px = position.x;
        const float py = position.y;
        const float cx = boundsCenter.x;
        const float cy = boundsCenter.y;
        const float z = position.z;
        const float bz = boundsCenter.z;
        const Vertex crosses[8] = {{px - 3, py - 3, z, 0x80FFFFFF, 0, 0}, {px + 3, py + 3, z, 0x80FFFFFF, 0, 0},
                                   {px - 3, py + 3, z, 0x80FFFFFF, 0, 0}, {px + 3, py - 3, z, 0x80FFFFFF, 0, 0},
                                   {cx - 2, cy - 2, bz, 0x80FF0000, 0, 0}, {cx + 2, cy + 2, bz, 0x80FF0000, 0, 0},
                                   {cx - 2, cy + 2, bz, 0x80FF0000, 0, 0}, {cx + 2, cy - 2, bz, 0x80FF0000, 0, 0}};
        std::copy(crosses, crosses + 8, v + 64);
        buffer.upload();
        buffer.draw(nullptr, VertexBuffer::LINELIST, 0, -1);
    }
}
