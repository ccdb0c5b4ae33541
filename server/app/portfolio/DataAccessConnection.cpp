#include "server/app/portfolio/DataAccessConnection.h"

namespace {

constexpr DISPID kValue = 6;
constexpr DISPID kCount = 110;
constexpr DISPID kRows = 110;
constexpr DISPID kItem = 120;
constexpr DISPID kFields = 120;
constexpr DISPID kQuery = 140;

// The query text as a BSTR, freed with the holder.
class CQueryText {
public:
    explicit CQueryText(const std::string& text)
    {
        VariantInit(&m_value);
        const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
        m_value.vt = VT_BSTR;
        m_value.bstrVal = SysAllocStringLen(nullptr, static_cast<UINT>(length > 0 ? length : 0));
        if (m_value.bstrVal && length > 0) {
            MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), m_value.bstrVal, length);
        }
    }
    ~CQueryText() { VariantClear(&m_value); }
    CQueryText(const CQueryText&) = delete;
    CQueryText& operator=(const CQueryText&) = delete;
    const VARIANT* Get() const { return m_value.bstrVal ? &m_value : nullptr; }

private:
    VARIANT m_value;
};

}  // namespace

std::unique_ptr<IPortfolioTable> CDataAccessConnection::Query(const std::string& text)
{
    const CQueryText query(text);
    if (!query.Get()) {
        throw CPortfolioQueryError("query text: out of memory");
    }
    const VARIANT first = CDispatchDriver::Index(1);
    CDispatchDriver result = m_connection.Object("query", kQuery, DISPATCH_METHOD, query.Get());
    CDispatchDriver table = result.Object("result item", kItem, DISPATCH_METHOD, &first);
    if (table.Long("table count", kCount, DISPATCH_PROPERTYGET) == 0) {
        return nullptr;
    }
    CDispatchDriver body = table.Object("table item", kItem, DISPATCH_METHOD, &first);
    CDispatchDriver rows = body.Object("rows", kRows, DISPATCH_PROPERTYGET);
    CDispatchDriver fields = body.Object("fields", kFields, DISPATCH_PROPERTYGET);
    return std::make_unique<CDataAccessTable>(std::move(rows), std::move(fields));
}

long CDataAccessTable::RowCount()
{
    return m_rows.Long("row count", kCount, DISPATCH_PROPERTYGET);
}

long CDataAccessTable::FieldCount()
{
    return m_fields.Long("field count", kCount, DISPATCH_PROPERTYGET);
}

std::string CDataAccessTable::Field(long row, long field)
{
    if (!m_row || row != m_rowIndex) {
        const VARIANT rowIndex = CDispatchDriver::Index(row);
        m_row = m_rows.Object("row item", kItem, DISPATCH_METHOD, &rowIndex);
        m_rowIndex = row;
    }
    const VARIANT fieldIndex = CDispatchDriver::Index(field);
    return m_row.Object("field item", kItem, DISPATCH_METHOD, &fieldIndex).Text("field value", kValue);
}
