// server.exe, the trading platform's server process as the plug-in meets it:
//   server.exe --plugin <Quillon.dll> --log <supplier log> --ready <event> --stop <event>
//              [--build other] [--answer <n>] [--no-init 1] [--start-code <n>] [--restart-null 1]
//              [--stop-code <n>] [--hold 1]
// It loads a copy of the sub-server stand-in padded to the supported build (or, with
// --build other, one byte off), loads the plug-in, hands it the supplier factory, sends
// notice 0 (or the start code given), signals `ready`, waits for `stop`, sends notice 4 (or
// the stop code given) and unloads the plug-in. With --restart-null 1 the start notice comes
// twice, the factory answering null the second time; with --hold 1 the host signals
// `ready`-held after the stop notice and waits for `stop`-release before it unloads.
// Started by COM with -Embedding and no other argument, it ends at once: tests start the
// host themselves.
#include "neighbours/trading-platform/host/HostSupplier.h"
#include "plugin/com/PlatformBuild.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

#if defined(__i386__)
const char* const InitDataClientName = "?InitDataClient@@YAHP6APAVCSupplierData@@PADPAX@Z@Z";
#else
const char* const InitDataClientName = "?InitDataClient@@YAHP6APEAVCSupplierData@@PEADPEAX@Z@Z";
#endif

using InitDataClientFunction = int(__cdecl*)(SupplierFactory);
using NotifyFunction = void(__cdecl*)(unsigned);

std::unique_ptr<CHostSupplier> supplier;
bool answerNull = false;

CSupplierData* __cdecl Factory(char* name, void* notify)
{
    supplier->Write(std::string("factory ") + (name ? name : "(null)") + (notify ? " notify" : " no-notify") +
                    (answerNull ? " null" : ""));
    return answerNull ? nullptr : supplier.get();
}

std::string Folder(const std::string& path)
{
    const std::size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Writes the stand-in's bytes, padded with zeros to the build's size and with its signature
// at the build's offset, as tss_smart32.dll in `folder`.
bool WriteSubServer(const std::string& standIn, const std::string& target, bool supported)
{
    FILE* in = std::fopen(standIn.c_str(), "rb");
    if (!in)
        return false;
    std::vector<unsigned char> bytes(PlatformBuild::FileSize, 0);
    const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), in);
    std::fclose(in);
    if (read == 0 || read >= PlatformBuild::SignatureOffset)
        return false;
    std::copy(std::begin(PlatformBuild::Signature), std::end(PlatformBuild::Signature),
              bytes.begin() + PlatformBuild::SignatureOffset);
    if (!supported)
        bytes[PlatformBuild::SignatureOffset + 15] ^= 1;
    FILE* out = std::fopen(target.c_str(), "wb");
    if (!out)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && written;
}

int Fail(const char* what)
{
    std::fprintf(stderr, "server.exe: %s (error %lu)\n", what, GetLastError());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc; i += 2)
        options[argv[i]] = argv[i + 1];
    if (!options.count("--plugin") || !options.count("--log") || !options.count("--ready") || !options.count("--stop"))
        return 2;
    char self[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string folder = Folder(self);
    const std::string subServer = folder + "\\tss_smart32.dll";
    supplier = std::make_unique<CHostSupplier>(options["--log"], std::atoi(options.count("--answer") ? options["--answer"].c_str() : "1"));
    if (!WriteSubServer(folder + "\\tss_smart32_standin.dll", subServer, options["--build"] != "other"))
        return Fail("cannot write the sub-server library");
    HMODULE subServerLibrary = LoadLibraryA(subServer.c_str());
    if (!subServerLibrary)
        return Fail("cannot load the sub-server library");
    HMODULE plugin = LoadLibraryA(options["--plugin"].c_str());
    if (!plugin)
        return Fail("cannot load the plug-in");
    auto initDataClient = reinterpret_cast<InitDataClientFunction>(reinterpret_cast<void*>(GetProcAddress(plugin, InitDataClientName)));
    auto notify = reinterpret_cast<NotifyFunction>(reinterpret_cast<void*>(GetProcAddress(plugin, "OnSmartSubServerNotify")));
    if (!initDataClient || !notify)
        return Fail("the plug-in lacks its exports");
    if (options["--no-init"] != "1")
        supplier->Write("InitDataClient " + std::to_string(initDataClient(&Factory)));
    const unsigned startCode =
        static_cast<unsigned>(std::strtoul(options.count("--start-code") ? options["--start-code"].c_str() : "0", nullptr, 0));
    notify(startCode);
    if (options["--restart-null"] == "1") {
        answerNull = true;
        notify(startCode);
    }
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, options["--ready"].c_str());
    HANDLE stop = OpenEventA(SYNCHRONIZE, FALSE, options["--stop"].c_str());
    if (!ready || !stop)
        return Fail("cannot open the test's events");
    SetEvent(ready);
    WaitForSingleObject(stop, INFINITE);
    const std::string stopCode = options.count("--stop-code") ? options["--stop-code"] : "4";
    notify(static_cast<unsigned>(std::strtoul(stopCode.c_str(), nullptr, 0)));
    supplier->Write("notified " + stopCode);
    if (options["--hold"] == "1") {
        HANDLE held = OpenEventA(EVENT_MODIFY_STATE, FALSE, (options["--ready"] + "-held").c_str());
        HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, (options["--stop"] + "-release").c_str());
        if (!held || !release)
            return Fail("cannot open the test's events");
        SetEvent(held);
        WaitForSingleObject(release, INFINITE);
    }
    FreeLibrary(plugin);
    FreeLibrary(subServerLibrary);
    supplier->Write("unloaded");
    return 0;
}
