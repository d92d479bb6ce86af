// The game test fixtures, built into this program as well.
#include "game/GameFixture.cpp"
#include "game/SessionFixture.cpp"
#include "game/TestEnemy.cpp"
#include "game/TestResources.cpp"
#include "game/TestWave.cpp"
