#pragma once

#include <string>

class ILocaleDateReader;

// Date and time formats in the user's date order. The strftime form ("%d.%m.%Y %H:%M:%S")
// feeds COleDateTime::Format; the display form ("dd.MM.yyyy HH:mm:ss") feeds date pickers.

// "%H:%M:%S" or "HH:mm:ss".
std::string GetTimeOnlyFormat(bool strftimeForm);

// With the user's locale (TracePlatform.h).
std::string GetDateTimeFormat(bool strftimeForm);
std::string GetDateOnlyFormat(bool strftimeForm);

// The same with the locale read through `locale`.
std::string MakeDateTimeFormat(const ILocaleDateReader& locale, bool strftimeForm);
std::string MakeDateOnlyFormat(const ILocaleDateReader& locale, bool strftimeForm);
