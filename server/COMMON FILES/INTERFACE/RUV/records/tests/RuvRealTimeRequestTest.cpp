#include "server/COMMON FILES/INTERFACE/RUV/records/RuvFeedMessage.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/RuvRealTimeRequest.h"

#include "framework/afx/Archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

CRuvRealTimeRequest FilledRequest()
{
    CRuvRealTimeRequest r;
    r.m_spareWord = 1;
    r.m_requesterWord1 = 2;
    r.m_requesterWord2 = 3;
    r.m_requesterWord3 = 4;
    r.m_vendorSymbol = "ES";
    r.m_secondSymbolText = "second";
    r.m_spareWord2 = 5;
    r.m_action = CRuvRealTimeRequest::unadvise;
    r.m_contractId = 12345;
    r.m_symbol = "ES";
    r.m_secType = "FUT";
    r.m_expiry = "200612";
    r.m_strike = 1415.25;
    r.m_right = "P";
    r.m_multiplier = "50";
    r.m_exchange = "GLOBEX";
    r.m_primaryExchange = "CME";
    r.m_currency = "USD";
    r.m_localSymbol = "ESZ6";
    r.m_includeExpired = 0;
    r.m_secIdType = "ISIN";
    r.m_secId = "US0000000001";
    r.m_configurationWord = 6;
    return r;
}

void ExpectSameRequest(const CRuvRealTimeRequest& a, const CRuvRealTimeRequest& b)
{
    EXPECT_EQ(a.m_spareWord, b.m_spareWord);
    EXPECT_EQ(a.m_requesterWord1, b.m_requesterWord1);
    EXPECT_EQ(a.m_requesterWord2, b.m_requesterWord2);
    EXPECT_EQ(a.m_requesterWord3, b.m_requesterWord3);
    EXPECT_EQ(a.m_vendorSymbol, b.m_vendorSymbol);
    EXPECT_EQ(a.m_secondSymbolText, b.m_secondSymbolText);
    EXPECT_EQ(a.m_spareWord2, b.m_spareWord2);
    EXPECT_EQ(a.m_action, b.m_action);
    EXPECT_EQ(a.m_symbol, b.m_symbol);
    EXPECT_EQ(a.m_secType, b.m_secType);
    EXPECT_EQ(a.m_expiry, b.m_expiry);
    EXPECT_EQ(a.m_strike, b.m_strike);
    EXPECT_EQ(a.m_right, b.m_right);
    EXPECT_EQ(a.m_multiplier, b.m_multiplier);
    EXPECT_EQ(a.m_exchange, b.m_exchange);
    EXPECT_EQ(a.m_primaryExchange, b.m_primaryExchange);
    EXPECT_EQ(a.m_currency, b.m_currency);
    EXPECT_EQ(a.m_localSymbol, b.m_localSymbol);
    EXPECT_EQ(a.m_includeExpired, b.m_includeExpired);
    EXPECT_EQ(a.m_secIdType, b.m_secIdType);
    EXPECT_EQ(a.m_secId, b.m_secId);
    EXPECT_EQ(a.m_configurationWord, b.m_configurationWord);
}

std::vector<std::uint8_t> Store(CRuvRealTimeRequest request)
{
    CArchive ar;
    EXPECT_TRUE(request.Serialize(ar));
    return ar.GetBuffer();
}

TEST(RuvRealTimeRequest, Defaults)
{
    CRuvRealTimeRequest r;
    EXPECT_EQ(r.m_includeExpired, 1);
    EXPECT_EQ(r.m_action, 0u);
    EXPECT_EQ(r.m_strike, 0.0);
    EXPECT_TRUE(r.m_vendorSymbol.empty());
    EXPECT_EQ(r.GetArchiveSize(), 457u);
}

TEST(RuvRealTimeRequest, RoundTripCarriesEverythingButTheContractId)
{
    const CRuvRealTimeRequest source = FilledRequest();
    const std::vector<std::uint8_t> bytes = Store(source);
    CRuvRealTimeRequest target;
    CArchive in(bytes.data(), bytes.size());
    ASSERT_TRUE(target.Serialize(in));
    EXPECT_EQ(in.GetRemaining(), 0u);
    ExpectSameRequest(target, source);
    EXPECT_EQ(target.m_contractId, 0u);

    CRuvRealTimeRequest assigned;
    assigned = source;
    EXPECT_EQ(assigned.m_contractId, 12345u);
}

TEST(RuvRealTimeRequest, ArchiveOrder)
{
    CRuvRealTimeRequest r;
    r.m_requesterWord1 = 0x31;
    r.m_requesterWord2 = 0x32;
    r.m_requesterWord3 = 0x33;
    r.m_vendorSymbol.assign(1, 'V');
    r.m_spareWord2 = 0x52;
    r.m_action = 1;
    r.m_spareWord = 0x51;
    r.m_exchange.assign(1, 'X');
    r.m_primaryExchange.assign(1, 'P');
    r.m_multiplier.assign(1, 'M');
    r.m_configurationWord = 0x77;
    const std::vector<std::uint8_t> bytes = Store(r);
    const std::vector<std::uint8_t> expected = {
        0x32, 0, 0, 0, 0x33, 0, 0, 0, 1, 'V', 0, 0x52, 0, 0, 0, 1, 0, 0, 0, 0x31, 0, 0, 0, 0x51, 0, 0, 0,
        0, 0, 0,                  // symbol, security type, expiry
        0, 0, 0, 0, 0, 0, 0, 0,   // strike
        0,                        // right
        1, 'X', 0, 1, 'P', 1, 'M', 0,  // exchange, currency, primary exchange, multiplier, local symbol
        1,                        // include expired
        0, 0,                     // security-id type, security id
        0x77, 0, 0, 0};
    EXPECT_EQ(bytes, expected);
}

TEST(RuvRealTimeRequest, IncludeExpiredIsOneByteZeroOrOne)
{
    CRuvRealTimeRequest r;
    const std::size_t offset = 4 + 4 + 1 + 1 + 4 + 4 + 4 + 4 + 3 + 8 + 6;
    r.m_includeExpired = 0;
    EXPECT_EQ(Store(r).at(offset), 0);
    r.m_includeExpired = 7;
    EXPECT_EQ(Store(r).at(offset), 1);
    EXPECT_EQ(Store(r).size(), offset + 1 + 2 + 4);
}

TEST(RuvRealTimeRequest, TruncatedArchiveFailsWithoutRaising)
{
    const std::vector<std::uint8_t> bytes = Store(FilledRequest());
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        CRuvRealTimeRequest target;
        CArchive in(bytes.data(), length);
        EXPECT_FALSE(target.Serialize(in)) << length;
    }
    // No room in a fixed buffer is a failure too.
    std::uint8_t small[16];
    CArchive out(CArchive::store, small, sizeof small);
    CRuvRealTimeRequest request = FilledRequest();
    EXPECT_FALSE(request.Serialize(out));
}

TEST(RuvFeedMessage, KindPrecedesTheRequest)
{
    CRuvFeedMessage message;
    EXPECT_EQ(message.m_kind, 0u);
    message.m_kind = CRuvFeedMessage::realTime;
    message.m_request = FilledRequest();
    CArchive out;
    ASSERT_TRUE(message.Serialize(out));
    const std::vector<std::uint8_t>& bytes = out.GetBuffer();
    EXPECT_EQ(bytes.size(), 4 + Store(FilledRequest()).size());
    EXPECT_EQ(bytes[0], 1);

    CRuvFeedMessage target;
    CArchive in(bytes.data(), bytes.size());
    ASSERT_TRUE(target.Serialize(in));
    EXPECT_EQ(target.m_kind, 1u);
    ExpectSameRequest(target.m_request, message.m_request);
    EXPECT_EQ(message.GetArchiveSize(), 461u);

    const CRuvFeedMessage copy(message);
    EXPECT_EQ(copy.m_kind, 1u);
    EXPECT_EQ(copy.m_request.m_contractId, 12345u);
}

TEST(RuvFeedMessage, FailsWhenTheRequestDoesNotLoad)
{
    CRuvFeedMessage message;
    message.m_request = FilledRequest();
    CArchive out;
    ASSERT_TRUE(message.Serialize(out));
    const std::vector<std::uint8_t>& bytes = out.GetBuffer();
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        CRuvFeedMessage target;
        CArchive in(bytes.data(), length);
        EXPECT_FALSE(target.Serialize(in)) << length;
    }
}

}  // namespace
