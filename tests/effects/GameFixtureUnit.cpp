// The game test fixture, built into this program as well.
#include "game/GameFixture.cpp"
