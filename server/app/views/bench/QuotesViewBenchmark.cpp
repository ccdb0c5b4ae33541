// The quotes view over 5,000 collected symbols whose quotes all change: the time of one full
// repaint of the view, and of the view's update at a publishing tick (every quote changed,
// the view told, the changed rows painted). Run it under tools/wine-run.sh; it prints the
// figures and shows nothing else.
#include "framework/afx/CreateContext.h"
#include "framework/afx/MessageBox.h"
#include "framework/testing/TestFolder.h"
#include "server/app/views/QuotesViewCells.h"
#include "server/app/views/ZoneLocalTime.h"
#include "server/app/views/MachineTimeZone.h"
#include "server/app/views/ZorvQuotesView.h"
#include "server/symbols/document/QuoriantRTDoc.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSymbols = 5000;
constexpr int kRepaints = 50;
constexpr int kTicks = 200;

class CHostWindow : public CWnd {
public:
    CHostWindow()
    {
        const RECT rect = {0, 0, 1000, 800};
        CreateEx(0, nullptr, "quotes view benchmark", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, rect,
                 nullptr, 0);
    }
};

void Pump()
{
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

CSymbolConfig Symbol(int index)
{
    CSymbolConfig config;
    config.tsSymbol = "SYM" + std::to_string(index);
    config.vendorSymbol = config.tsSymbol + ".V";
    config.templateName = "Stock";
    config.collectionTemplate.name = "Stock";
    config.collectionTemplate.links[4] = {32768, 4};
    config.contract.secType = "STK";
    config.contract.exchange = "SMART";
    config.contract.currency = "USD";
    return config;
}

std::unique_ptr<CQuoriantRTDoc> MakeDocument(const std::string& folder)
{
    SDocumentServices services;
    services.installPath = [folder] { return folder; };
    services.setCurrentDirectory = [](const std::string&) { return true; };
    auto document = std::make_unique<CQuoriantRTDoc>(std::move(services));
    for (int index = 0; index < kSymbols; ++index) {
        int done = 0;
        document->AddSymbol(Symbol(index));
        document->RequestSymbol(Symbol(index), done);
    }
    return document;
}

// Every quote moves, as a tick of the feed that touched every symbol would leave them.
void ChangeEveryQuote(CQuoriantRTDoc& document, int tick)
{
    const COleDateTime now = COleDateTime(2024, 3, 5, 16, 0, tick % 60);
    for (int index = 0; index < kSymbols; ++index) {
        CTradeDataRecordDword* quote = document.GetQuoteByName("SYM" + std::to_string(index));
        if (quote == nullptr) {
            continue;
        }
        quote->m_time = now;
        quote->m_tradeBase = 100;
        quote->m_askBidBase = 100;
        quote->m_tradePrice = 10000 + index + tick;
        quote->m_bid = quote->m_tradePrice - 1;
        quote->m_ask = quote->m_tradePrice + 1;
    }
}

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main()
{
    afx::SetMessageBoxHandler([](const std::string& text, unsigned) {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        return static_cast<int>(afx::kIdOk);
    });
    const std::filesystem::path folder = test_folder::Make("quotes_view_benchmark");
    if (folder.empty()) {
        return 1;
    }
    std::filesystem::create_directories(folder / "user");
    std::unique_ptr<CQuoriantRTDoc> document = MakeDocument(folder.string());

    CHostWindow host;
    auto* view = new CZorvQuotesView();
    CCreateContext context;
    context.m_pCurrentDoc = document.get();
    RECT client = {};
    host.GetClientRect(&client);
    if (!view->Create(&host, 1, &context)) {
        std::fprintf(stderr, "the view could not be created\n");
        return 1;
    }
    view->MoveWindow(client);
    view->OnInitialUpdate();
    ChangeEveryQuote(*document, 0);
    Pump();
    HWND list = view->GetGrid().GetListHandle();
    const int visibleRows = static_cast<int>(::SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));

    auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kRepaints; ++round) {
        ::RedrawWindow(view->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    const double repaintMs = MillisecondsSince(start) / kRepaints;

    // What the document's side of a repaint costs: the visible rows' texts and styles alone.
    const CZoneLocalTime local(MachineTimeZone());
    const CQuotesViewCells cells(*document, local);
    start = std::chrono::steady_clock::now();
    std::size_t characters = 0;
    for (int round = 0; round < kRepaints; ++round) {
        for (int row = 0; row < visibleRows; ++row) {
            characters += cells.IsRowCollected(row) ? 1 : 0;
            for (int column = 0; column < 6; ++column) {
                characters += cells.GetCellText(column, row).size();
            }
        }
    }
    const double cellsMs = MillisecondsSince(start) / kRepaints;

    double changeMs = 0;
    double updateMs = 0;
    for (int tick = 1; tick <= kTicks; ++tick) {
        start = std::chrono::steady_clock::now();
        ChangeEveryQuote(*document, tick);
        changeMs += MillisecondsSince(start);
        start = std::chrono::steady_clock::now();
        view->RefreshView();
        ::UpdateWindow(list);
        updateMs += MillisecondsSince(start);
    }

    std::printf("quotes view: %d symbols collected, %d rows in the grid, %d rows visible\n", kSymbols,
                view->GetGrid().GetRowCount(), visibleRows);
    std::printf("full repaint of the view:             %8.3f ms (mean of %d)\n", repaintMs, kRepaints);
    std::printf("  of which the visible cells' texts:  %8.3f ms (%zu characters)\n", cellsMs,
                characters / kRepaints);
    std::printf("view update at a tick (update+paint): %8.3f ms (mean of %d ticks)\n", updateMs / kTicks, kTicks);
    std::printf("  changing the %d quotes themselves: %8.3f ms per tick (not the view's)\n", kSymbols,
                changeMs / kTicks);
    host.DestroyWindow();
    document.reset();
    test_folder::Remove(folder);
    return 0;
}
