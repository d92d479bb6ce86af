#pragma once

class VyrBase;

// Registers a new object with the current role under the next id, after the two checks every registration
// of the game makes (a role exists and takes new objects).
void registerNewObject(VyrBase* object);
