#pragma once
#include <cstdint>

// Text ids as named constants: TXT_ followed by the text key.
enum TextId : int32_t {
#define TEXT_KEY(key, id) TXT_##key = id,
#include "language/TextKeyList.h"
#undef TEXT_KEY
};
