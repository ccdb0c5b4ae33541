#include "framework/testing/TestPrinter.h"

#include <winspool.h>

#include <fstream>
#include <vector>

namespace gui_driver {

namespace {

const char kDriverName[] = "Zorv Test PostScript";
const char kDescriptionFile[] = "zorvtest.ppd";

// The printer's description for the PostScript driver: A4 and Letter paper, colour, the
// printer's own standard fonts (text in other fonts is sent with the job). A4 comes first.
const char kDescription[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "ZORVTEST.PPD"
*Manufacturer: "Zorv Tests"
*Product: "(Zorv Test Printer)"
*ModelName: "Zorv Test Printer"
*ShortNickName: "Zorv Test Printer"
*NickName: "Zorv Test Printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*TTRasterizer: Type42
*DefaultResolution: 300dpi
*OpenUI *PageSize/Page Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageSize Letter/Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageRegion Letter/Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 18 577 824"
*ImageableArea Letter/Letter: "18 18 594 774"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/Letter: "612 792"
*DefaultFont: Courier
*Font Courier: Standard "(002.004S)" Standard ROM
*Font Helvetica: Standard "(001.006S)" Standard ROM
*Font Times-Roman: Standard "(001.007S)" Standard ROM
)ppd";

std::string DefaultPrinter()
{
    char name[512] = {};
    DWORD size = sizeof name;
    return ::GetDefaultPrinterA(name, &size) ? std::string(name) : std::string();
}

}  // namespace

CTestPrinter::CTestPrinter(const std::string& name, const std::string& outputPath)
    : m_name(name), m_outputPath(outputPath)
{
    if (!InstallDriver()) {
        return;
    }
    ::DeleteFileA(outputPath.c_str());
    PRINTER_INFO_2A info = {};
    info.pPrinterName = const_cast<char*>(m_name.c_str());
    // The port is the output file itself: the spooler writes each job there.
    info.pPortName = const_cast<char*>(m_outputPath.c_str());
    info.pDriverName = const_cast<char*>(kDriverName);
    info.pPrintProcessor = const_cast<char*>("winprint");
    info.pDatatype = const_cast<char*>("RAW");
    HANDLE printer = ::AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (printer == nullptr && ::GetLastError() != ERROR_PRINTER_ALREADY_EXISTS) {
        m_error = "AddPrinter failed: " + std::to_string(::GetLastError());
        return;
    }
    if (printer != nullptr) {
        ::ClosePrinter(printer);
    }
    m_ready = true;
}

CTestPrinter::~CTestPrinter()
{
    HANDLE printer = nullptr;
    PRINTER_DEFAULTSA access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (::OpenPrinterA(const_cast<char*>(m_name.c_str()), &printer, &access)) {
        ::DeletePrinter(printer);
        ::ClosePrinter(printer);
    }
    // After the printer is gone, so that "no default" cannot fall back on it.
    if (m_madeDefault) {
        ::SetDefaultPrinterA(m_previousDefault.empty() ? nullptr : m_previousDefault.c_str());
    }
}

bool CTestPrinter::InstallDriver()
{
    // The description goes where the files of version 3 drivers live, beside the driver itself,
    // which is the system's.
    char folder[MAX_PATH] = {};
    DWORD size = 0;
    if (!::GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &size)) {
        m_error = "no printer driver folder: " + std::to_string(::GetLastError());
        return false;
    }
    const std::string description = std::string(folder) + "\\3\\" + kDescriptionFile;
    {
        std::ofstream file(description, std::ios::binary | std::ios::trunc);
        file << kDescription;
        if (!file) {
            m_error = "cannot write " + description;
            return false;
        }
    }
    DRIVER_INFO_3A driver = {};
    driver.cVersion = 3;
    driver.pName = const_cast<char*>(kDriverName);
    driver.pDriverPath = const_cast<char*>("wineps.drv");
    driver.pDataFile = const_cast<char*>(kDescriptionFile);
    driver.pConfigFile = const_cast<char*>("wineps.drv");
    if (!::AddPrinterDriverA(nullptr, 3, reinterpret_cast<BYTE*>(&driver))) {
        m_error = "AddPrinterDriver failed: " + std::to_string(::GetLastError());
        return false;
    }
    return true;
}

bool CTestPrinter::MakeDefault()
{
    if (!m_madeDefault) {
        m_previousDefault = DefaultPrinter();
    }
    m_madeDefault = ::SetDefaultPrinterA(m_name.c_str()) != FALSE;
    return m_madeDefault;
}

}  // namespace gui_driver
