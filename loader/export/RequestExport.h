#pragma once

class CLoaderLog;
class CTextExporter;
class IDirectExport;
class SIBLoad;
class SIBRequest;

// Exports one finished request by its order's export mode (2 text file, 3 text file then direct
// output, 0 direct output) and releases its bars. A request leaves here either exported or
// export-failed, so a later pass never exports it again with its bars gone; bars that were not
// exported are reported when they are released.
class CRequestExport {
public:
    // `direct` may be null: direct output is then reported as not available.
    CRequestExport(CTextExporter& text, IDirectExport* direct, CLoaderLog& log);

    // Only a finished request that is neither exported nor export-failed is exported.
    void Export(const SIBLoad& order, SIBRequest& request);

    // True while an export runs (it pumps messages, so the window may ask in the middle).
    bool IsExporting() const { return m_exporting; }

private:
    void ExportByMode(const SIBLoad& order, SIBRequest& request);
    void ExportDirect(const SIBLoad& order, SIBRequest& request);
    void ReleaseBars(const SIBLoad& order, SIBRequest& request);

    CTextExporter& m_text;
    IDirectExport* m_direct;
    CLoaderLog& m_log;
    bool m_exporting = false;
};
