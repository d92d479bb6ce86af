#pragma once
#include <cstdint>
#include <span>

#include "media/Language.h"
#include "language/TextIds.h"

// The key registry in ascending id order.
std::span<const TextKey> textKeyRegistry();

// Language tables, one source file each (EnglishTable.cpp, ...). A table is a constant array of
// rows {TXT_<key>, u"text"}, one row for every key of TextKeyList.h, in any order; EnglishTable.cpp
// is the reference and TextMarkup.h names the icons and colours. Adding a language: copy the English
// file, translate the texts, declare its function here and put it in its slot in GameTexts.cpp.
// The names of the special thanks are the same everywhere and come from CreditNameRows.h.
// Tables that keep the country names in English include them from EnglishCountryRows.h.
// A row left out stops the program at start with "String <id> ('<English text>') is missing from
// language <index>."; the tests in tests/language check every table for this and for the rules of
// TextMarkup.h.
std::span<const TextRow> englishTable();
std::span<const TextRow> frenchTable();
std::span<const TextRow> germanTable();
std::span<const TextRow> italianTable();
std::span<const TextRow> spanishTable();
std::span<const TextRow> polishTable();
std::span<const TextRow> czechTable();
std::span<const TextRow> russianTable();
std::span<const TextRow> portugueseTable();
std::span<const TextRow> dutchTable();

// Everything the language store is built from: the registry and the ten tables by language index.
const TextCatalogue& gameTexts();
// Every row of one language's table, in the order the table lists them.
std::span<const TextRow> languageRows(int32_t language);
