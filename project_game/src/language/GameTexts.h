#pragma once
#include <cstdint>
#include <span>

#include "core/Language.h"
#include "language/TextIds.h"

// The key registry in ascending id order.
std::span<const TextKey> textKeyRegistry();

// The rows of one language table (one source file per language, named after the language).
std::span<const TextRow> englishTable();

// Everything the language store is built from: the registry and the ten tables by language index.
const TextCatalogue& gameTexts();
// Every row of one language's table, in the order the table lists them.
std::span<const TextRow> languageRows(int32_t language);
