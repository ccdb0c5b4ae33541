#include "server/feed/feedthread/FeedRecordBuilder.h"

#include "server/feed/feedthread/TickPairing.h"

bool CFeedRecordBuilder::BuildTick(int kind, double price, int size, const CRuvRealTimeRequest& request,
                                   CVendorData& out)
{
    out = BuildEmpty(request);
    const int sizeKind = CTickPairing::SizeKindOf(kind);
    if (sizeKind >= 0) {
        if (price != 0.0) {
            out.m_fields.push_back(MakeField(price, 0, kind));
            if (size != 0) {
                out.m_fields.push_back(MakeField(price, size, sizeKind));
            }
        }
    } else {
        if (price != 0.0) {
            out.m_fields.push_back(MakeField(price, 0, kind));
        }
        if (size != 0) {
            out.m_fields.push_back(MakeField(price, size, kind));
        }
    }
    return !out.m_fields.empty();
}

CVendorData CFeedRecordBuilder::BuildEmpty(const CRuvRealTimeRequest& request)
{
    CVendorData record;
    record.m_symbol = request.m_vendorSymbol;
    record.m_secType = request.m_secType;
    record.m_expiry = request.m_expiry;
    record.m_exchange = request.m_exchange;
    record.m_currency = request.m_currency;
    record.m_strike = request.m_strike;
    record.m_right = request.m_right;
    record.m_localSymbol = request.m_localSymbol;
    return record;
}

CVendorField CFeedRecordBuilder::MakeField(double value, int size, int kind)
{
    CVendorField field;
    field.m_value = value;
    field.m_size = static_cast<std::uint32_t>(size);
    field.m_kind = static_cast<std::uint32_t>(kind);
    return field;
}
