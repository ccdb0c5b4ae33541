#include "server/app/options/FilterDllEditor.h"

#include "framework/afx/MessageBox.h"

#include <algorithm>

namespace {

// Beyond this a name is not taken as a number: the next one must still be a whole number of
// the registry's own making.
constexpr std::size_t kMaxDigits = 18;

std::optional<std::uint64_t> DecimalName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxDigits) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : name) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

}  // namespace

std::string CFilterDllEditor::NextSubkeyName(const std::vector<std::string>& names)
{
    std::optional<std::uint64_t> largest;
    for (const std::string& name : names) {
        const std::optional<std::uint64_t> value = DecimalName(name);
        if (value && (!largest || *value > *largest)) {
            largest = value;
        }
    }
    return std::to_string(largest ? *largest + 1 : 0);
}

bool CFilterDllEditor::IsListed(const std::vector<CDataDll>& libraries, const std::string& name,
                                const std::string& path)
{
    return std::any_of(libraries.begin(), libraries.end(),
                       [&](const CDataDll& library) { return library.name == name || library.path == path; });
}

CFilterDllEditor::SRow CFilterDllEditor::RowOf(const CDataDll& library)
{
    return {library.path, library.hModule != nullptr ? "OK" : "Error"};
}

std::vector<CFilterDllEditor::SRow> CFilterDllEditor::Rows() const
{
    std::vector<SRow> rows;
    for (const CDataDll& library : m_list.Libraries()) {
        rows.push_back(RowOf(library));
    }
    return rows;
}

std::optional<CFilterDllEditor::SRow> CFilterDllEditor::AddFilterDll(const std::string& name, const std::string& path)
{
    if (IsListed(m_list.Libraries(), name, path)) {
        AfxMessageBox("DLL already exists!");
        return std::nullopt;
    }
    CDataDll library;
    library.name = name;
    library.path = path;
    m_list.Load(library);
    m_list.Libraries().push_back(library);
    const std::string subkey = NextSubkeyName(m_store.SubkeyNames());
    if (!m_store.WriteEntry(subkey, path, name)) {
        AfxMessageBox("The DLL could not be saved in the registry; it will not be loaded at the next start.",
                      afx::kMbOk | afx::kMbIconWarning);
    }
    return RowOf(library);
}

bool CFilterDllEditor::DeleteFilterDll(const std::string& path)
{
    std::vector<CDataDll>& libraries = m_list.Libraries();
    const auto found =
        std::find_if(libraries.begin(), libraries.end(), [&](const CDataDll& library) { return library.path == path; });
    if (found == libraries.end()) {
        return false;
    }
    libraries.erase(found);
    if (!m_store.DeleteEntries(path)) {
        AfxMessageBox("The DLL could not be removed from the registry; it will be loaded again at the next start.",
                      afx::kMbOk | afx::kMbIconWarning);
    }
    return true;
}
