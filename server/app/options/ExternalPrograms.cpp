#include "server/app/options/ExternalPrograms.h"

#include "framework/afx/MessageBox.h"

#include <algorithm>

namespace {

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameWithoutCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Lower(x) == Lower(y);
           });
}

void Assign(SProcessesToRun& program, const CExternalPrograms::SValues& values)
{
    program.path = values.path;
    program.allowMultiplyInstances = values.allowMultiplyInstances;
    program.waitForStart = values.waitForStart;
    program.pause = values.pause;
}

}  // namespace

CExternalPrograms::CExternalPrograms(IProgramsStore& store) : m_store(store)
{
    for (const std::string& name : m_store.Names()) {
        m_programs.push_back(std::make_unique<SProcessesToRun>(name, m_store.NewKey()));
    }
}

CExternalPrograms::SValues CExternalPrograms::ValuesOf(std::size_t index) const
{
    const SProcessesToRun& program = *m_programs.at(index);
    return {program.name, program.path, program.allowMultiplyInstances, program.waitForStart, program.pause};
}

std::vector<CExternalPrograms::SRow> CExternalPrograms::Rows() const
{
    std::vector<SRow> rows;
    for (const auto& program : m_programs) {
        rows.push_back({program->name, ModuleText(program->path)});
    }
    return rows;
}

std::string CExternalPrograms::CheckName(const std::string& name) const
{
    if (name.empty()) {
        return "Please type name of appliction!";
    }
    const bool control = std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
    if (name.size() > kMaxNameLength || name.find('\\') != std::string::npos || control) {
        return "The name cannot contain a backslash or a control character and may have at most 255 characters.";
    }
    const bool taken = std::any_of(m_programs.begin(), m_programs.end(),
                                   [&](const auto& program) { return SameWithoutCase(program->name, name); });
    if (taken) {
        return "A program named " + name + " is already in the list.";
    }
    return std::string();
}

bool CExternalPrograms::AddProgram(const SValues& values)
{
    const std::string refused = CheckName(values.name);
    if (!refused.empty()) {
        AfxMessageBox(refused);
        return false;
    }
    auto program = std::make_unique<SProcessesToRun>(values.name, m_store.NewKey());
    Assign(*program, values);
    m_programs.push_back(std::move(program));
    return true;
}

void CExternalPrograms::EditProgram(std::size_t index, const SValues& values)
{
    Assign(*m_programs.at(index), values);
}

bool CExternalPrograms::DeleteProgram(std::size_t index)
{
    const std::string name = m_programs.at(index)->name;
    if (AfxMessageBox("Do you want to delete " + name + " from list?", afx::kMbYesNo) != afx::kIdYes) {
        return false;
    }
    // The entry writes its values back as it goes, so the key is deleted only after it.
    m_programs.erase(m_programs.begin() + static_cast<std::ptrdiff_t>(index));
    if (!m_store.DeleteEntry(name)) {
        AfxMessageBox("The program " + name + " could not be removed from the registry.", afx::kMbOk | afx::kMbIconWarning);
    }
    return true;
}

std::string CExternalPrograms::ModuleText(const std::string& path)
{
    const std::size_t slash = path.rfind('\\');
    if (slash == std::string::npos || slash + 1 == path.size()) {
        return path;
    }
    return path.substr(slash + 1);
}
