// The platform host's supplier object: it answers the plug-in's calls as the platform's
// supplier would and writes each one, with the packet's bytes, to the supplier log.
#pragma once

#include "plugin/com/CSupplierData.h"

#include <windows.h>

#include <cstdio>
#include <mutex>
#include <string>

class CHostSupplier final : public CSupplierData {
public:
    // `answer` is what Deliver gives back for every packet.
    CHostSupplier(const std::string& logPath, int answer);
    ~CHostSupplier();

    void Write(const std::string& line);

    int SUPPLIER_CALL Opened() override;
    int SUPPLIER_CALL Deliver(void* packet, int reserved) override;
    int SUPPLIER_CALL Closed() override;
    int SUPPLIER_CALL Unused4() override;
    int SUPPLIER_CALL Confirm(int one, const char* empty) override;
    int SUPPLIER_CALL SetFlushTimer(long milliseconds, int one, int zero) override;
    int SUPPLIER_CALL Flush() override;

private:
    std::mutex lock_;
    FILE* log_;
    int answer_;
};
