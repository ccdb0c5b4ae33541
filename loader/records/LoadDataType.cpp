#include "loader/records/LoadDataType.h"

#include "loader/records/SIBLoad.h"

namespace {

struct TypeTexts {
    std::uint32_t bit;
    const char* kind;
    const char* suffix;
    const char* noun;
    const char* period;
};

constexpr TypeTexts kTexts[] = {
    {SIBLoad::kTicks, "Tick", " TICK", "Ticks ", "0"},
    {SIBLoad::kOneMinute, "1 Minute", " 1 MIN", "1 Minute bars ", "1"},
    {SIBLoad::kFiveMinutes, "5 Minutes", " 5 MIN", "5 Minutes bars ", "5"},
    {SIBLoad::kDaily, "1 Day", " DAY", "Daily bars ", "D"},
};

const TypeTexts* Find(std::uint32_t bit)
{
    for (const TypeTexts& texts : kTexts) {
        if (texts.bit == bit) {
            return &texts;
        }
    }
    return nullptr;
}

}  // namespace

const char* CLoadDataType::KindName(std::uint32_t typeBit)
{
    const TypeTexts* t = Find(typeBit);
    return t ? t->kind : "";
}

const char* CLoadDataType::FileSuffix(std::uint32_t typeBit)
{
    const TypeTexts* t = Find(typeBit);
    return t ? t->suffix : "";
}

const char* CLoadDataType::ExportNoun(std::uint32_t typeBit)
{
    const TypeTexts* t = Find(typeBit);
    return t ? t->noun : "";
}

const char* CLoadDataType::Period(std::uint32_t typeBit)
{
    const TypeTexts* t = Find(typeBit);
    return t ? t->period : "";
}
