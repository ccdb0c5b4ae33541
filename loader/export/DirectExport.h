#pragma once

class SIBLoad;
class SIBRequest;

// The export of a finished request straight into the trading platform. It sets the request's
// exported flag when the platform took the bars; anything else counts as not exported.
class IDirectExport {
public:
    virtual ~IDirectExport() = default;
    virtual void ExportDirect(const SIBLoad& order, SIBRequest& request) = 0;
};
