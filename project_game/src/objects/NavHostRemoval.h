#pragma once

class GameObject;
class NavCommand;

// The game object a command's navigator moves, or null.
GameObject* navigatedObject(const NavCommand& command);
// On the server (or without a role): marks the object the command's navigator moves for removal; its
// parent deletes it on the next pass and the deletion reaches the clients.
void removeNavigatedObject(const NavCommand& command);
