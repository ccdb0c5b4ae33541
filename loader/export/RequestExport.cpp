#include "loader/export/RequestExport.h"

#include "loader/export/DirectExport.h"
#include "loader/export/TextExporter.h"
#include "loader/records/LoadDataType.h"
#include "loader/records/LoaderLog.h"
#include "loader/records/SIBLoad.h"
#include "loader/records/SIBRequest.h"

#include <deque>

CRequestExport::CRequestExport(CTextExporter& text, IDirectExport* direct, CLoaderLog& log)
    : m_text(text), m_direct(direct), m_log(log)
{
}

void CRequestExport::Export(const SIBLoad& order, SIBRequest& request)
{
    if (!request.m_finished || request.m_exported || request.m_exportFailed || m_exporting) {
        return;
    }
    m_exporting = true;
    ExportByMode(order, request);
    if (!request.m_exported) {
        request.m_exportFailed = true;
    }
    ReleaseBars(order, request);
    m_exporting = false;
}

void CRequestExport::ExportByMode(const SIBLoad& order, SIBRequest& request)
{
    switch (order.m_exportMode) {
    case SIBLoad::kTextFile:
        m_text.ExportAscii(order, request);
        break;
    case SIBLoad::kTextAndDirect:
        m_text.ExportAscii(order, request);
        ExportDirect(order, request);
        break;
    case SIBLoad::kDirectOutput:
        ExportDirect(order, request);
        break;
    default:
        m_log.TimedStatusAndTrace("ExportRequest", "Export mode " + std::to_string(order.m_exportMode) + " of " +
                                                       order.m_symbolName + " exports nothing");
        break;
    }
}

void CRequestExport::ExportDirect(const SIBLoad& order, SIBRequest& request)
{
    if (m_direct == nullptr) {
        m_log.TimedStatusAndTrace("ExportDirect", "Direct output is not available: " + order.m_symbolName + " " +
                                                      CLoadDataType::KindName(order.m_dataTypes) + " not sent");
        request.m_exported = false;
        request.m_exportFailed = true;
        return;
    }
    m_direct->ExportDirect(order, request);
}

void CRequestExport::ReleaseBars(const SIBLoad& order, SIBRequest& request)
{
    if (!request.m_exported && !request.m_bars.empty()) {
        m_log.TimedStatusAndTrace("ExportRequest", "Export of " + order.m_symbolName + " " +
                                                       CLoadDataType::KindName(order.m_dataTypes) + " failed: " +
                                                       std::to_string(request.m_bars.size()) + " bars dropped");
    }
    std::deque<SIBBar>().swap(request.m_bars);
}
