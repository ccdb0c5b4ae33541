// A box of a worker thread stays in sight above the program's stay-on-top forms for as long as
// it is open, whichever came first: as a box of pellicot's lookup thread must above the chooser
// shown after it, and above the picker that follows a chooser it opened over.
#include "framework/afx/MessageBox.h"
#include "framework/afx/WindowMessageBox.h"
#include "framework/testing/BoxOverWindow.h"
#include "framework/testing/WaitUntil.h"
#include "framework/vcl/TApplication.h"
#include "framework/vcl/TForm.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

using namespace gui_driver;

namespace {

struct BoxSearch {
    DWORD thread;
    HWND box;
};

BOOL CALLBACK FindThreadsBox(HWND window, LPARAM search)
{
    auto* s = reinterpret_cast<BoxSearch*>(search);
    char cls[16] = {};
    ::GetClassNameA(window, cls, sizeof cls);
    if (::GetWindowThreadProcessId(window, nullptr) == s->thread && ::IsWindowVisible(window) &&
        std::string(cls) == "#32770") {
        s->box = window;
        return FALSE;
    }
    return TRUE;
}

// A box of a worker thread of its own, as the lookup thread's.
class WorkerBox {
public:
    explicit WorkerBox(const char* text) : FText(text) {}
    ~WorkerBox() { Answer(); }

    // Opens the box and waits for it; false when it did not show.
    bool Open()
    {
        FWorker = std::thread([this] {
            FThreadId = ::GetCurrentThreadId();
            AfxMessageBox(FText);
        });
        return WaitUntil([&] {
            BoxSearch search = {FThreadId, nullptr};
            ::EnumWindows(&FindThreadsBox, reinterpret_cast<LPARAM>(&search));
            return (FBox = search.box) != nullptr;
        });
    }
    HWND Box() const { return FBox; }
    void Answer()
    {
        if (!FWorker.joinable()) {
            return;
        }
        if (FBox == nullptr) {
            FWorker.detach();  // never shown: nothing to answer
            return;
        }
        ::PostMessageA(FBox, WM_COMMAND, IDOK, 0);
        FWorker.join();
    }

private:
    std::string FText;
    std::thread FWorker;
    std::atomic<DWORD> FThreadId{0};
    HWND FBox = nullptr;
};

// The chooser, then the picker after it, each shown modally on this thread as pellicot shows
// them, while a driver thread opens the box when told, watches it over each form once shown,
// and closes the form. Returns what the watches found wrong, or empty.
class StayOnTopFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxInstallWindowMessageBox();
        TApplication::Initialize();
        ASSERT_TRUE(FChooser.CreateForm("Chooser", 514, 364, true));
        ASSERT_TRUE(FPicker.CreateForm("Picker", 687, 598, true));
    }
    void TearDown() override
    {
        FChooser.DestroyWindow();
        FPicker.DestroyWindow();
    }

    std::string ShowFormsUnder(WorkerBox& box, bool openOverChooser)
    {
        std::string found;
        std::thread driver([&] {
            for (TForm* form : {&FChooser, &FPicker}) {
                const char* name = form == &FChooser ? "chooser: " : "picker: ";
                if (!WaitUntil([&] { return ::IsWindowVisible(form->m_hWnd) != FALSE; })) {
                    found += std::string(name) + "not shown; ";
                } else if (form == &FChooser && openOverChooser && !box.Open()) {
                    found += "the box did not open over the chooser; ";
                } else {
                    const std::string wrong = WatchBoxOver(box.Box(), form->m_hWnd);
                    found += wrong.empty() ? "" : name + wrong + "; ";
                }
                ::PostMessageA(form->m_hWnd, WM_CLOSE, 0, 0);
            }
        });
        FChooser.ShowModal();
        FPicker.ShowModal();
        driver.join();
        return found;
    }

    TForm FChooser;
    TForm FPicker;
};

}  // namespace

TEST_F(StayOnTopFormTest, ABoxThatOpenedBeforeTheFormsStaysAboveEachOneShownAfterIt)
{
    WorkerBox box("Opened before the forms");
    ASSERT_TRUE(box.Open()) << "the worker's box did not open";
    EXPECT_EQ(ShowFormsUnder(box, false), "");
}

TEST_F(StayOnTopFormTest, ABoxThatOpenedOverTheChooserStaysAboveThePickerShownAfterIt)
{
    WorkerBox box("Opened over the chooser");
    EXPECT_EQ(ShowFormsUnder(box, true), "");
}

// A stay-on-top form whose object went with its window no longer counts: a worker's box opened
// afterwards is an ordinary box, not one kept above forms that are gone.
TEST(StayOnTopFormGoneTest, ABoxOpenedAfterTheFormsObjectWentIsNotKeptOnTop)
{
    AfxInstallWindowMessageBox();
    TApplication::Initialize();
    {
        TForm form;
        ASSERT_TRUE(form.CreateForm("Gone with its object", 300, 200, true));
    }
    WorkerBox box("Opened after the form went");
    ASSERT_TRUE(box.Open()) << "the worker's box did not open";
    EXPECT_EQ(::GetWindowLongA(box.Box(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}
