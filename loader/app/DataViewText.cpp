#include "loader/app/DataViewText.h"

#include "loader/records/SIBLoad.h"
#include "loader/records/SIBRequest.h"

#include <cstdint>
#include <cstdlib>

namespace {

const char* const kNoData = "No data";

std::string ResolutionText(std::uint32_t typeBit)
{
    switch (typeBit) {
    case SIBLoad::kTicks:
        return "Tick";
    case SIBLoad::kOneMinute:
        return "1 Minute";
    case SIBLoad::kFiveMinutes:
        return "5 Minutes";
    case SIBLoad::kDaily:
        return "1 Day";
    default:
        return std::string();
    }
}

std::string DetailsText(const SIBRequest& request)
{
    if (request.m_detailsReceived) {
        return "OK";
    }
    return request.m_failed ? kNoData : "";
}

std::string DataText(const SIBRequest& request)
{
    if (!request.m_detailsReceived) {
        return request.m_failed ? kNoData : "";
    }
    if (request.m_finished) {
        return "Received";
    }
    return request.m_failed ? kNoData : std::to_string(static_cast<unsigned>(request.m_progress));
}

std::string ExportText(const SIBRequest& request)
{
    if (request.m_detailsReceived && request.m_finished) {
        if (request.m_exported) {
            return "Exported";
        }
        // A file that could not be written must not read as waiting for its turn.
        return request.m_exportFailed ? "Export failed" : "Prepared";
    }
    return request.m_failed ? kNoData : "";
}

}  // namespace

std::string CDataViewText::CellText(int column, const SIBLoad& order, const SIBRequest& request)
{
    switch (column) {
    case kSymbol:
        return order.m_symbolName;
    case kResolution:
        return ResolutionText(order.m_dataTypes);
    case kDetails:
        return DetailsText(request);
    case kData:
        return DataText(request);
    case kExport:
        return ExportText(request);
    default:
        return std::string();
    }
}

const char* CDataViewText::HeaderText(int column)
{
    static const char* const headers[kColumnCount] = {"Symbol", "Resolution", "Details", "Data", "Export"};
    return column >= 0 && column < kColumnCount ? headers[column] : "";
}

int CDataViewText::ColumnWidth(int column, int fontHeight)
{
    const double height = std::abs(fontHeight);
    const double factor = column == kSymbol ? 12.857142857 : 8.571428571;
    return static_cast<int>(height * factor);
}
