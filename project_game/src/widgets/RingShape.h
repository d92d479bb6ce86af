#pragma once
#include <array>
#include <cstdint>

#include "media/Quad.h"

// A quad's picture stretched onto a disc whose rim wobbles: a fan of one centre vertex and 64 rim vertices
// (the first repeated to close it). The rim keeps opaque white; the centre takes the drawn object's colour.
class RingShape : public Quad {
public:
    static constexpr int32_t kSegments = 64;

    RingShape();

    // Takes the quad's texture and rectangle and maps every rim vertex to the rectangle's edge.
    void setFromQuad(const Quad& quad);
    // Rim radii for the wobble phase: five large and sixteen small lobes travelling round.
    void setRadius(double phase);
    void draw(Renderable* renderable) override;

    // Per segment, the distance in texture coordinates from the rectangle's centre to its edge.
    std::array<float, kSegments> radial{};

private:
    static float segmentAngle(int32_t i);
    // Copies the first rim vertex into the closing one and uploads.
    void closeAndUpload();
};
