#pragma once
#include <cstdint>
#include <string>

#include "appdata/GameIds.h"
#include "media/Renderable.h"
#include "widgets/Focusable.h"

// One medal kind on a page of the medals screen: up to three stacked copies (a dark silhouette when none
// was earned), the count from two on, and the medal's name and hint at the bottom of the page once the
// pointer has rested on it in a close view. It grows a little while the pointer rests on it.
class MedalIcon : public Renderable, public Focusable {
public:
    static constexpr int32_t kKinds = medals::kCount;

    // Drawn as the kind won on the difficulty.
    MedalIcon(int32_t kind, int32_t difficulty, const V3& pageOrigin, const V3& offset, int32_t count);

    void tick(double time, double dt) override;
    void render() override;
    // The copies follow the icon's transform.
    void onXformChanged() override;
    // Its own position; nothing else.
    V3 getNavigationPoint(int32_t index) override;

    bool navigable = true;
    V3 pageOrigin;
    std::u16string name;
    std::u16string hint;
    int32_t kind;
    double hover = 0;
    int32_t count;

private:
    void addCopies();
};
