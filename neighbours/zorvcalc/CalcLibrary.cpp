#include "neighbours/zorvcalc/CalcLibrary.h"

#include "neighbours/zorvcalc/CalcParser.h"

#include <algorithm>
#include <cstring>
#include <limits>

std::string CCalcLibrary::UnknownHandleText(std::int32_t handle)
{
    return "Unknown formula handle " + std::to_string(handle);
}

std::int32_t CCalcLibrary::CreateObject(std::int32_t* handle, const char* text, ZorvCalcPriceCallback callback)
{
    try {
        return DoCreateObject(handle, text, callback);
    } catch (...) {
        if (handle != nullptr) {
            *handle = 0;
        }
        return internalError;
    }
}

std::int32_t CCalcLibrary::DoCreateObject(std::int32_t* handle, const char* text, ZorvCalcPriceCallback callback)
{
    if (handle == nullptr) {
        return FailWithoutObject(invalidArgument, "No place for the handle was given");
    }
    *handle = 0;
    if (text == nullptr) {
        return FailWithoutObject(invalidArgument, "No formula text was given");
    }
    auto object = std::make_shared<SObject>();
    std::string error;
    if (!CCalcParser::Parse(text, object->program, error)) {
        return FailWithoutObject(syntaxError, error);
    }
    object->callback = callback;
    std::lock_guard<std::mutex> guard(m_mutex);
    const std::int32_t created = NextFreeHandle();
    m_objects[created] = std::move(object);
    *handle = created;
    return ok;
}

std::int32_t CCalcLibrary::NextFreeHandle()
{
    // Handles count up from 1 and wrap; one still in use is passed over.
    for (;;) {
        const std::int32_t candidate = m_nextHandle;
        m_nextHandle = candidate == std::numeric_limits<std::int32_t>::max() ? 1 : candidate + 1;
        if (m_objects.count(candidate) == 0) {
            return candidate;
        }
    }
}

std::int32_t CCalcLibrary::Execute(std::int32_t handle, double* result, std::int32_t userValue)
{
    try {
        return DoExecute(handle, result, userValue);
    } catch (...) {
        return internalError;
    }
}

std::int32_t CCalcLibrary::DoExecute(std::int32_t handle, double* result, std::int32_t userValue)
{
    const std::shared_ptr<SObject> object = Find(handle);
    if (!object) {
        return FailWithoutObject(unknownHandle, UnknownHandleText(handle));
    }
    if (result == nullptr) {
        SetObjectError(*object, "No place for the result was given");
        return invalidArgument;
    }
    const ZorvCalcPriceCallback callback = object->callback;
    const CCalcProgram::Fetch fetch = [callback, userValue](const CCalcProgram::SReference& ref, double& value) {
        if (callback == nullptr) {
            return std::int32_t{-1};
        }
        return callback(ref.symbol.c_str(), &value, ref.fieldCode, userValue);
    };
    // The lock is not held here: the callback may call back into the library.
    double value = 0.0;
    std::string error;
    if (!object->program.Evaluate(fetch, value, error)) {
        SetObjectError(*object, error);
        return callbackFailed;
    }
    SetObjectError(*object, std::string());
    *result = value;
    return ok;
}

std::int32_t CCalcLibrary::DeleteObject(std::int32_t handle)
{
    try {
        std::shared_ptr<SObject> removed;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            const auto it = m_objects.find(handle);
            if (it != m_objects.end()) {
                removed = std::move(it->second);
                m_objects.erase(it);
            }
        }
        if (!removed) {
            return FailWithoutObject(unknownHandle, UnknownHandleText(handle));
        }
        return ok;
    } catch (...) {
        return internalError;
    }
}

std::int32_t CCalcLibrary::GetLastError(std::int32_t handle, char* buffer, std::int32_t size) const
{
    if (buffer == nullptr || size < 1) {
        return invalidArgument;
    }
    std::int32_t code = ok;
    std::string text;
    try {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (handle == 0) {
            text = m_errorWithoutObject;
        } else if (const auto it = m_objects.find(handle); it != m_objects.end()) {
            text = it->second->lastError;
        } else {
            text = UnknownHandleText(handle);
            code = unknownHandle;
        }
    } catch (...) {
        buffer[0] = '\0';
        return internalError;
    }
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return code;
}

std::size_t CCalcLibrary::GetObjectCount() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_objects.size();
}

std::shared_ptr<CCalcLibrary::SObject> CCalcLibrary::Find(std::int32_t handle) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto it = m_objects.find(handle);
    return it != m_objects.end() ? it->second : nullptr;
}

std::int32_t CCalcLibrary::FailWithoutObject(std::int32_t code, const std::string& text)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_errorWithoutObject = text;
    return code;
}

void CCalcLibrary::SetObjectError(SObject& object, const std::string& text)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    object.lastError = text;
}
