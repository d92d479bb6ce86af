#pragma once
#include <cstdint>
#include <string>

class PropertyContainer;

// Builders that append one property over a field to a container: ints, bools and dwords with flags 0,
// floats and doubles as 16-bit floats (addPropertyFloat32 keeps 32 bits).
void addPropertyInt(PropertyContainer& container, std::u16string name, int32_t* field);
void addPropertyBool(PropertyContainer& container, std::u16string name, bool* field);
void addPropertyDWORD(PropertyContainer& container, std::u16string name, uint32_t* field);
void addPropertyFloat(PropertyContainer& container, std::u16string name, float* field);
void addPropertyFloat32(PropertyContainer& container, std::u16string name, float* field);
void addPropertyDouble(PropertyContainer& container, std::u16string name, double* field);
