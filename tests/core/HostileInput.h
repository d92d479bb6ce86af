#pragma once
#include <cstddef>
#include <cstdint>

// Feeds arbitrary bytes to every reader of outside data in the object model: the packet's
// do-functions, object-graph reading of both kinds and in both modes, and replicated calls received
// by a server and by a client. The first byte picks the modes. Shared by the randomized test and the
// libFuzzer target; whatever the bytes, nothing may crash, overread or leak.
void feedHostileBytes(const uint8_t* data, size_t size);
