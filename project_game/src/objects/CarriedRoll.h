#pragma once
#include <cstdint>
#include <functional>

// One pick-up decided from an enemy's drop table: its kind (the table's index) and, for coins and food,
// its type.
struct CarriedItem {
    int32_t kind = 0;
    int32_t type = 0;
};

// Rolls an enemy's drop table with the local generator: every kind with a positive chance is rolled
// once, in order, and a success makes `count` items of it. The first three kinds exclude each other: a
// success of one of them skips the rest of kinds 0 to 3. Kind 3 makes nothing.
void rollCarried(const float* chance, const int32_t* count, const std::function<void(const CarriedItem&)>& make);
