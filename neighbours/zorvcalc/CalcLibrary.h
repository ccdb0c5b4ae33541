#pragma once

#include "neighbours/zorvcalc/CalcCallingConvention.h"
#include "neighbours/zorvcalc/CalcProgram.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// The objects of the formula library behind its four entry points: each compiled formula
// lives under a small positive handle with its price callback and its last error text.
// Every operation returns 0 on success and one of the codes below otherwise; none throws.
// Calls may come from several threads; a price callback may call back into the library.
class CCalcLibrary {
public:
    enum Result : std::int32_t {
        ok = 0,
        syntaxError = 1,
        unknownHandle = 2,
        callbackFailed = 3,
        invalidArgument = 4,
        internalError = 5,
    };

    // Parses `text` (no callback is made) and stores the new object's handle in *handle.
    // On failure *handle becomes 0, and the error text is that of handle 0.
    std::int32_t CreateObject(std::int32_t* handle, const char* text, ZorvCalcPriceCallback callback);
    // Calls the price callback once per reference in text order, passing userValue on, then
    // computes; *result is written only on success.
    std::int32_t Execute(std::int32_t handle, double* result, std::int32_t userValue);
    std::int32_t DeleteObject(std::int32_t handle);
    // Writes the last error text of the object (empty after a success; for handle 0 that of
    // the last call that had no object; for an unknown handle a text saying so), cut to
    // size - 1 characters and terminated. Nothing is written when buffer is null or size < 1.
    std::int32_t GetLastError(std::int32_t handle, char* buffer, std::int32_t size) const;

    std::size_t GetObjectCount() const;

private:
    struct SObject {
        CCalcProgram program;
        ZorvCalcPriceCallback callback = nullptr;
        std::string lastError;
    };

    std::int32_t DoCreateObject(std::int32_t* handle, const char* text, ZorvCalcPriceCallback callback);
    std::int32_t DoExecute(std::int32_t handle, double* result, std::int32_t userValue);
    std::shared_ptr<SObject> Find(std::int32_t handle) const;
    std::int32_t NextFreeHandle();
    std::int32_t FailWithoutObject(std::int32_t code, const std::string& text);
    void SetObjectError(SObject& object, const std::string& text);
    static std::string UnknownHandleText(std::int32_t handle);

    mutable std::mutex m_mutex;
    std::map<std::int32_t, std::shared_ptr<SObject>> m_objects;
    std::string m_errorWithoutObject;
    std::int32_t m_nextHandle = 1;
};
