// The tests' in-process game and their test enemy, built into the benchmarks as well.
#include "game/GameFixture.cpp"
#include "game/TestEnemy.cpp"
