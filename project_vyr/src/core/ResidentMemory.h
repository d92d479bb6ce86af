#pragma once
#include <cstdint>

// Resident bytes of each kind of media, kept up to date by the classes that hold them; the frame history
// and the debug display read them.
inline int64_t textureBytes = 0;
inline int64_t memoryImageFileBytes = 0;
inline int64_t soundBytes = 0;
inline int64_t streamBytes = 0;
inline int64_t memoryFileBytes = 0;
