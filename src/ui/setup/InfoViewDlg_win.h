// InfoViewDlg: the diagnostic info view (dialog 189), a plain window beside
// the setup window with two views: the table of the download's range
// transfers ("Info", refreshed at most once a second while the progress page
// paints) and every log line written so far ("Log"). It opens only when the
// debug settings file asks for it.
//
// Threads. The window belongs to the main thread, but its updates come from
// any thread: log lines from whichever thread writes the log, tables from the
// painting thread. Both only append to the view's queue (its own short lock)
// and post one wake-up; the view's thread applies them in order. So neither a
// log writer nor a painter ever waits for the main thread, which does not pump
// messages while the close sequence waits for the finish report.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "system/InfoView.h"
#include "ui/kit/CommonDlg_win.h"
#include "ui/setup/InfoViewRows.h"

namespace lm {

class InfoViewDlg : public CommonDlg, public IInfoView {
public:
    InfoViewDlg();
    ~InfoViewDlg() override;

    // Creates the window (modeless, no owner), places it at the middle of the
    // primary screen and shows it; false when the dialog cannot be made.
    bool Open();

    int OnInitDialog(HWND window) override;
    INT_PTR DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // ---- IInfoView (any thread / the main thread at exit)
    void AddLogLine(const char* message) override;
    void Close() override;

    // Any thread: the table for this item table, unless the last one is less
    // than a second old.
    void UpdateTransfers(const DownloadInfo& info, uint32_t nowMs);

    // For tests: applies what is queued now (the view's thread).
    void ApplyPending();

private:
    using Update = std::variant<std::wstring, std::vector<InfoRow>>;
    void Push(Update update);
    void ShowTable(bool table);
    void FillTable(const std::vector<InfoRow>& rows);

    static constexpr UINT kDrainMessage = WM_APP + 0x61;

    HWND list_ = nullptr;
    HWND log_ = nullptr;
    std::atomic<HWND> target_{nullptr};  // where writers post the wake-up; null once closed
    UpdateQueue<Update> queue_;
    std::mutex gateLock_;
    RefreshGate gate_;
};

// Start-up's factory (SetInfoViewFactory): opens the view; null when it cannot.
std::shared_ptr<IInfoView> OpenInfoView();

// The progress page's painter: hands the item table to the open view, if any.
void FeedInfoView(const DownloadInfo& info, uint32_t nowMs);
// True while an info view is open (any thread).
bool InfoViewOpen();

}  // namespace lm
