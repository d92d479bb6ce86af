#pragma once
#include <cstdint>

#include "core/Color.h"
#include "core/Matrix4.h"
#include "core/V3.h"
#include "core/VyrBase.h"

class Skin;
class Packet;

// The base of every visible object: a skin drawn with a position, rotation, two scales and a colour,
// from which it computes its world transform (and, when asked, the inverse), a bounding circle for
// culling and hit tests, and a collision circle.
class Renderable : public VyrBase {
    VYR_CLASS(Renderable)
public:
    enum ScaleMode { SCALE_PLAIN = 0, SCALE_ASPECT = 1, SCALE_PIXEL = 2 };

    // A turn about z as the entries of Matrix4::rotationZ; no turn gives the identity's.
    struct Turn {
        float angle = 0;
        float c = 1;
        float s = 0;
        float minusS = 0;

        static Turn of(float angle);
    };

    Renderable() = default;
    ~Renderable() override;

    void render() override;
    bool isMouseInside() override;
    void netSerialize(Packet& packet) override;
    void addPropertiesTo(PropertyContainer& container) override;

    virtual void setRenderStates();
    virtual void buildLocalMatrix(Matrix4& m);
    virtual void calcXform();
    virtual void calcBounds();
    virtual void updateVisibility();
    virtual bool isPointInsideSkin(const V3& p);
    virtual bool isPointInsideBounds(const V3& p, float factor);
    virtual bool isPointInsideCollisionBounds(const V3& p);
    virtual bool collide(Renderable* other);
    virtual V3 local2world(const V3& p);
    virtual V3 world2local(const V3& p) const;
    virtual void onXformChanged();
    virtual void setScaleXY(float s);
    virtual void setPostScale(const V3& s);
    virtual V3* getPostScale() { return &postScale; }
    virtual void setPostScaleXY(float s);
    virtual void setBaseMatrix(const Matrix4& m);
    virtual void setParentMatrix(const Matrix4& m);

    void setPosition(const V3& p);
    void setScale(const V3& s);
    void setSkin(Skin* skin);
    // Places an object of plain scale mode, without post scale, base or parent matrix and not turned about x or y,
    // at `position`, turned about z by `turn` (whose sine and cosine are already known: pieces that keep their
    // angle need not compute them again) and scaled by `scale`, and composes its transform in closed form. No
    // bounds, no hook of a subclass, and neither the frame's count of refreshed transforms nor lastXformFrame: for
    // records of many pieces drawn through one lent renderable, which know when they moved.
    void placeInPlane(const V3& position, const Turn& turn, const V3& scale);
    // Every argument that is not null replaces its field (a null skin keeps the current one).
    void setup(Skin* skin, const V3* newPosition, const V3* newRotation, const V3* newScale, const Matrix4* base,
               const Matrix4* parentM);

    Matrix4 xform;
    Matrix4 invXform;
    V3 boundsCenter;
    UColor color = 0xFFFFFFFF;
    float boundsRadius = 0;
    float collisionSensitivity = 1.0f;
    bool bHidden = false;
    bool bOwnsSkin = false;
    bool bHasInvXform = false;
    Matrix4 baseMatrix;
    Matrix4 parentMatrix;
    Skin* pSkin = nullptr;
    V3 position;
    V3 rotation;
    V3 scale{1, 1, 1};
    V3 postScale{1, 1, 1};
    int32_t scaleMode = SCALE_PLAIN;
    int32_t lastXformFrame = -1;
    // Debug displays (bits of the engine's debug level) drawn for this object whatever the level holds.
    uint8_t debugDisplay = 0;

private:
    // Whether the transform lies in the plane of the view: plain scale, no post scale, a turn about z only,
    // no base or parent matrix. Most objects are placed so; their transform is then composed in closed form.
    bool isPlanar() const;
    void calcPlanarXform();
    const Turn& turn();
    void drawDebugOverlays();

    Turn turn_;
};
