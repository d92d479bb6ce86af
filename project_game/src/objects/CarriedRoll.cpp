#include "objects/CarriedRoll.h"

#include <array>

#include "core/RandomSeed.h"

namespace {

constexpr int32_t kKinds = 17;
constexpr int32_t kNothing = 3;
constexpr int32_t kFirstAfterExclusive = 4;
constexpr int32_t kDrawnCoin = 7;
constexpr int32_t kDrawnFood = 15;
// Coin or food type of each kind whose type is fixed (-1: none or drawn).
constexpr std::array<int32_t, kKinds> kFixedTypes = {-1, -1, 1, -1, -1, 2, 2, -1, 9, 8, 7, 3, 4, 5, 6, -1, 0};
constexpr std::array<int32_t, 4> kDrawnFoodTypes = {3, 4, 5, 6};

float drawFraction() { return static_cast<float>(localRandom()) / 65536.0f; }

// A coin worth 100, 1000 for one in four, 10000 for one in sixteen (both draws are always made).
int32_t drawCoinType()
{
    int32_t type = 0;
    if (drawFraction() < 0.25f) {
        type = 1;
    }
    if (drawFraction() < 0.0625f) {
        type = 2;
    }
    return type;
}

int32_t typeOf(int32_t kind)
{
    if (kind == kDrawnCoin) {
        return drawCoinType();
    }
    if (kind == kDrawnFood) {
        return kDrawnFoodTypes[localRandom() % kDrawnFoodTypes.size()];
    }
    return kFixedTypes[static_cast<size_t>(kind)];
}

}  // namespace

void rollCarried(const float* chance, const int32_t* count, const std::function<void(const CarriedItem&)>& make)
{
    for (int32_t kind = 0; kind < kKinds; ++kind) {
        if (chance[kind] <= 0 || chance[kind] <= drawFraction()) {
            continue;
        }
        for (int32_t i = 0; i < count[kind]; ++i) {
            if (kind != kNothing) {
                make(CarriedItem{kind, typeOf(kind)});
            }
        }
        if (kind <= 2) {
            kind = kFirstAfterExclusive - 1;
        }
    }
}
