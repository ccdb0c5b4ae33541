#pragma once

#include "loader/export/DirectOutputClient.h"

struct IDVExternal;

// The platform's DVExternal object reached through COM. It is created in the platform's own
// server process only: the class is never loaded into the loader, whatever the registry says.
class CComDirectOutputClient : public IDirectOutputClient {
public:
    CComDirectOutputClient() = default;
    ~CComDirectOutputClient() override;
    CComDirectOutputClient(const CComDirectOutputClient&) = delete;
    CComDirectOutputClient& operator=(const CComDirectOutputClient&) = delete;

    std::int32_t Create() override;
    bool IsCreated() const override { return m_object != nullptr; }
    void Release() override;
    std::int32_t IsBlockSymbol(const std::string& symbol, bool& blocked) override;
    std::int32_t OpenSymbol(const std::string& symbol, std::int32_t& id, bool& opened) override;
    std::int32_t SendData(const std::vector<std::uint8_t>& packet, bool& accepted) override;
    std::int32_t CloseSymbol(std::int32_t id, bool& closed) override;
    void Sleep(unsigned milliseconds) override;

private:
    IDVExternal* m_object = nullptr;
};
