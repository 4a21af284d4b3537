/*
 * Runs the diagnostic window and carries updates to it from other threads. AddLogLine and
 * UpdateTransfers convert their input on the caller's thread, then Push queues the result and
 * posts kDrainMessage. DialogProc answers that message with ApplyPending, which writes to the log
 * list or rebuilds the table. OpenInfoView stores the view in g_openView, where FeedInfoView finds
 * it; Close cuts off g_openView and target_ before it destroys the window.
 */
#include "ui/setup/InfoViewDlg_win.h"

#include <commctrl.h>

#include <utility>

#include "SetupResources.h"
#include "system/Platform.h"

namespace lm {

namespace {

// The open view, for the painter (null unless open).
std::shared_ptr<InfoViewDlg> g_openView;

// Drops the trailing line breaks, as each list entry is a line of its own: "ready\r\n" becomes
// "ready". A message made up of nothing but breaks becomes an empty entry.
std::wstring LineText(const char* message) {
    std::string line(message);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return platform::AnsiToWide(line);
}

}  // namespace

InfoViewDlg::InfoViewDlg() = default;

InfoViewDlg::~InfoViewDlg() {
    // Windows lets only the creating thread destroy a window, and the last reference may be
    // dropped elsewhere, for example by a painter still inside FeedInfoView when Close runs.
    if (window_ && ::IsWindow(window_) &&
        ::GetWindowThreadProcessId(window_, nullptr) == ::GetCurrentThreadId())
        ::DestroyWindow(window_);
}

bool InfoViewDlg::Open() {
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&classes);  // the table's class
    HWND window = CreateModeless(IDD_INFO_VIEW, nullptr);
    if (!window)
        return false;
    // Until this is set, Push drops updates, so none is queued before the dialog has been made.
    target_ = window;
    RECT frame{};
    ::GetWindowRect(window, &frame);
    const int x = ::GetSystemMetrics(SM_CXSCREEN) / 2 - frame.right / 2;
    const int y = ::GetSystemMetrics(SM_CYSCREEN) / 2 - frame.bottom / 2;
    ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_SHOWWINDOW | SWP_NOSIZE);
    ::ShowWindow(window, SW_SHOW);
    return true;
}

int InfoViewDlg::OnInitDialog(HWND window) {
    CommonDlg::OnInitDialog(window);  // no design size: centred as made
    ::SetWindowTextW(window_, L"Info View");
    list_ = ::GetDlgItem(window_, IDC_INFO_TABLE);
    log_ = ::GetDlgItem(window_, IDC_INFO_LOG);
    for (int i = 0; i < kInfoColumnCount; ++i) {
        const std::wstring title = platform::AnsiToWide(kInfoColumns[static_cast<size_t>(i)].title);
        LVCOLUMNW column{};
        column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.fmt = LVCFMT_LEFT;
        column.cx = kInfoColumns[static_cast<size_t>(i)].width;
        // The message takes a non-const pointer, but inserting only reads the text; title stays
        // alive until SendMessageW returns.
        column.pszText = const_cast<wchar_t*>(title.c_str());
        column.iSubItem = i;
        ::SendMessageW(list_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    ::SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
    ShowTable(true);
    return 1;
}

INT_PTR InfoViewDlg::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kDrainMessage) {
        ApplyPending();
        return TRUE;
    }
    // Comparing the whole wParam also requires a zero notification code in its high word, which is
    // BN_CLICKED for a button.
    if (message == WM_COMMAND && wParam == IDC_INFO_SHOW_TABLE)
        ShowTable(true);
    else if (message == WM_COMMAND && wParam == IDC_INFO_SHOW_LOG)
        ShowTable(false);
    return CommonDlg::DialogProc(window, message, wParam, lParam);
}

void InfoViewDlg::ShowTable(bool table) {
    ::ShowWindow(list_, table ? SW_SHOW : SW_HIDE);
    ::ShowWindow(log_, table ? SW_HIDE : SW_SHOW);
}

void InfoViewDlg::Push(Update update) {
    HWND target = target_.load();
    // The target is tested first so that nothing is queued without a window. An update left lying
    // there would make the queue non-empty, and later pushes would then post no wake-up. Three
    // lines pushed before the view's thread gets to them post one message.
    if (target && queue_.Push(std::move(update)))
        ::PostMessageW(target, kDrainMessage, 0, 0);
}

void InfoViewDlg::AddLogLine(const char* message) {
    if (!message || !*message)
        return;
    Push(LineText(message));
}

void InfoViewDlg::UpdateTransfers(const DownloadInfo& info, uint32_t nowMs) {
    {
        // The lock covers the time check alone; the rows are built after it is released, so a
        // second caller is not held up by that work.
        std::lock_guard<std::mutex> hold(gateLock_);
        if (!gate_.Due(nowMs))
            return;
    }
    Push(TransferRows(info));
}

void InfoViewDlg::ApplyPending() {
    // TakeAll empties the queue in one step, so its lock is free again while the controls are
    // being filled. An update pushed meanwhile finds an empty queue and posts its own wake-up.
    for (Update& update : queue_.TakeAll()) {
        if (const auto* line = std::get_if<std::wstring>(&update))
            ::SendMessageW(log_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line->c_str()));
        else
            FillTable(std::get<std::vector<InfoRow>>(update));
    }
}

void InfoViewDlg::FillTable(const std::vector<InfoRow>& rows) {
    ::SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
    int index = 0;
    for (const InfoRow& row : rows) {
        std::wstring first = platform::AnsiToWide(row[0]);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = index;
        item.pszText = first.data();
        // Inserting sets the first column only. The other cells are addressed by the index the
        // control returns, which need not be the requested one if the list sorts.
        const int at =
            static_cast<int>(::SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        // A refused row leaves index unchanged, so the next row takes its position and no gap
        // arises.
        if (at < 0)
            continue;
        for (int column = 1; column < kInfoColumnCount; ++column) {
            std::wstring text = platform::AnsiToWide(row[static_cast<size_t>(column)]);
            LVITEMW cell{};
            cell.iSubItem = column;
            cell.pszText = text.data();
            ::SendMessageW(list_, LVM_SETITEMTEXTW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&cell));
        }
        ++index;
    }
}

void InfoViewDlg::Close() {
    // Besides the comparison, this local reference keeps the object alive to the end of Close,
    // even if g_openView held the last other one.
    std::shared_ptr<InfoViewDlg> open = std::atomic_load(&g_openView);
    if (open.get() == this)
        std::atomic_store(&g_openView, std::shared_ptr<InfoViewDlg>());
    target_ = nullptr;
    if (window_ && ::IsWindow(window_)) {
        ::SendMessageW(window_, WM_CLOSE, 0, 0);
        ::DestroyWindow(window_);
    }
}

std::shared_ptr<IInfoView> OpenInfoView() {
    auto view = std::make_shared<InfoViewDlg>();
    if (!view->Open())
        return nullptr;
    std::atomic_store(&g_openView, view);
    return view;
}

bool InfoViewOpen() {
    return std::atomic_load(&g_openView) != nullptr;
}

void FeedInfoView(const DownloadInfo& info, uint32_t nowMs) {
    // The copied shared pointer keeps the view alive through the update even if Close clears
    // g_openView in the meantime.
    if (std::shared_ptr<InfoViewDlg> view = std::atomic_load(&g_openView))
        view->UpdateTransfers(info, nowMs);
}

}  // namespace lm
