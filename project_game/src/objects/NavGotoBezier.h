#pragma once
#include <cstdint>

#include "effects/BezierPath.h"
#include "objects/NavGoto.h"

// Follows a Bezier path in the command's own space (so a formation carries it along), over the stretch
// from `startCurve` to `stopCurve` (fractions of the path's length), evaluated in the path's style.
class NavGotoBezier : public NavGoto {
    VYR_CLASS(NavGotoBezier)
public:
    void setPathStyle(int32_t newStyle);
    void local_setPathStyle(int32_t newStyle);
    void addPoint(const V3& point, const V3& tangent);
    void local_addPoint(const V3& point, const V3& tangent);
    void closePath();
    void local_closePath();
    void setCurveRange(float start, float stop);
    void local_setCurveRange(float start, float stop);

    // The current place on the path as a fraction of its length.
    float curvePosition() const;

    void apply(double time, double dt) override;
    bool lacksItsPath() const override { return path.isEmpty(); }
    void local_start(const V3& point, float startAngle, Renderable* formation) override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    // Debug drawing: the covered path, grey at its start and white at its end.
    void render() override;

    BezierPath path;
    int32_t pathStyle = BezierPath::STYLE_CURVE;
    float startCurve = 0;
    float stopCurve = 1.0f;

    // Where the camera of the level being played stands in the x-y plane of the game (z 0; the origin
    // without a level). Level-anchored paths follow its scroll, never its distance.
    static V3 levelCameraPosition();

protected:
    // Progress 0 and the rate for the covered stretch of the path.
    void startOnPath();
    // Added to every point of the path; none by default.
    virtual V3 pathOffset() const { return {}; }
    // A point of the path in world space (through the formation when there is one).
    V3 toWorld(const V3& point) const;
};
