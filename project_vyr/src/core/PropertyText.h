#pragma once
#include <cstdint>
#include <string>

// Text forms shared by the property classes. A scan stores its value only when it reads a field.
namespace PropertyText {
// "%.9lf" with trailing zeros after the point removed, keeping one digit after it ("2.0", "1.5").
std::u16string fromFloat(double value);
std::u16string fromHex32(uint32_t value);
// A whole number in the int range: one beyond it is no int and is not read.
bool scanInt(const std::u16string& text, int32_t& value);
bool scanHex32(const std::u16string& text, uint32_t& value);
bool scanHex64(const std::u16string& text, uint64_t& value);
bool scanFloat(const std::u16string& text, float& value);
bool scanDouble(const std::u16string& text, double& value);
}
