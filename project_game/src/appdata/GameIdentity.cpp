// The game's own sources join this library as the subsystems land.
