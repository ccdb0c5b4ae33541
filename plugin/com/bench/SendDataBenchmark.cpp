// SendData across processes: 100,000 minute bars in packets of 1,000, from this process to
// DVExternal inside the platform host, each packet as the loader builds it (VT_I2 array).
// Prints bars per second and the time of one call.
//   tools/wine-run.sh build/x86_64 build/x86_64/plugin/com/quillon_send_benchmark.exe
// It runs the plug-in, the platform host and the data-access server copied beside it
// (quillon-platform/), so a build folder copied elsewhere measures its own.
#include "neighbours/trading-platform/client/DirectOutputPacket.h"
#include "neighbours/trading-platform/client/PlatformHostProcess.h"
#include "plugin/com/tests/QuillonPlatform.h"

#include <cstdio>

int main()
{
    constexpr int Bars = 100000;
    constexpr int PerPacket = 1000;
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    QuillonPlatform::SetRootDirectory(QuillonPlatform::RootDirectory());
    if (QuillonPlatform::Regsvr32(QuillonPlatform::DataAccessPath(), false) != 0 ||
        QuillonPlatform::Regsvr32(QuillonPlatform::PluginPath(), false) != 0) {
        std::fprintf(stderr, "registration failed\n");
        return 1;
    }
    CPlatformHostProcess host(QuillonPlatform::HostPath(), QuillonPlatform::PluginPath(),
                              QuillonPlatform::RootDirectory() + "\\benchmark.log");
    HRESULT result = S_OK;
    IDVExternal* object = host.Start() ? QuillonPlatform::CreateRemote(result) : nullptr;
    if (!object) {
        std::fprintf(stderr, "no DVExternal object (0x%08lx)\n", static_cast<unsigned long>(result));
        return 1;
    }
    BSTR symbol = SysAllocString(L"MSFT");
    long id = 0;
    VARIANT_BOOL opened = 0;
    object->OpenSymbol(symbol, VARIANT_FALSE, &id, &opened);
    SysFreeString(symbol);
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    double sending = 0;
    int accepted = 0;
    for (int sent = 0; sent < Bars; sent += PerPacket) {
        const auto packet =
            DirectOutputPacket::Build(id, 5, 2, PerPacket, DirectOutputPacket::MinuteBars(PerPacket, 1700000000 + sent * 60));
        VARIANT data = DirectOutputPacket::AsLoaderArray(packet);
        VARIANT_BOOL ok = 0;
        QueryPerformanceCounter(&start);
        object->SendData(data, &ok);
        QueryPerformanceCounter(&end);
        sending += static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart;
        accepted += ok ? 1 : 0;
        VariantClear(&data);
    }
    VARIANT_BOOL closed = 0;
    object->CloseSymbol(id, &closed);
    object->Release();
    host.Stop();
    const int calls = Bars / PerPacket;
    std::printf("SendData across processes: %d bars in %d packets of %d (%d accepted)\n", Bars, calls, PerPacket,
                accepted);
    std::printf("  %.0f bars per second, %.2f ms per call (%.1f KB per packet)\n", Bars / sending,
                1000.0 * sending / calls, (16 + 56.0 * PerPacket) * 2 / 1024);
    CoUninitialize();
    return accepted == calls ? 0 : 1;
}
