#pragma once
#include <string>

// The game's static configuration beside the program, which the build writes beside the game, the master server
// and the web service alike.
std::u16string staticConfigurationPath();
// Its "masterServer" address ("a.b.c.d:port" as it stands there): where the master server listens by default and
// the address the web service names by default; empty when the file cannot be read or names none.
std::string configuredMasterServer();
