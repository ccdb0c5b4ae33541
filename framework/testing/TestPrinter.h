#pragma once

#include <windows.h>

#include <string>

// A printer of the test's own on the PostScript driver the system has, whose port is a file:
// each job the program under test prints lands there as a PostScript document, which the test
// reads. It exists from construction to destruction, under a name no other test uses; the
// system's default printer is left alone unless MakeDefault is called, and is put back then.
namespace gui_driver {

class CTestPrinter {
public:
    // `name` must be unique to the test; `outputPath` is the file the jobs are written to.
    CTestPrinter(const std::string& name, const std::string& outputPath);
    ~CTestPrinter();
    CTestPrinter(const CTestPrinter&) = delete;
    CTestPrinter& operator=(const CTestPrinter&) = delete;

    // False, with the reason in Error(), when the printer could not be added.
    bool IsReady() const { return m_ready; }
    const std::string& Error() const { return m_error; }
    const std::string& Name() const { return m_name; }
    const std::string& OutputPath() const { return m_outputPath; }

    // The printer becomes the system's default until this object ends.
    bool MakeDefault();

private:
    bool InstallDriver();

    std::string m_name;
    std::string m_outputPath;
    std::string m_previousDefault;
    bool m_madeDefault = false;
    bool m_ready = false;
    std::string m_error;
};

}  // namespace gui_driver
