// The diagnostic info view as the log and start-up see it: a window that
// shows the log's lines as they are written. The user interface supplies the
// real view; start-up opens it through a factory (SetInfoViewFactory).
#pragma once

#include <memory>

namespace lm {

class IInfoView {
public:
    virtual ~IInfoView() = default;
    // One log message; called on whichever thread writes to the log.
    virtual void AddLogLine(const char* message) = 0;
    // Closes the view's window (WM_CLOSE); the object is destroyed afterwards.
    virtual void Close() = 0;
};
using InfoViewFactory = std::shared_ptr<IInfoView> (*)();

}  // namespace lm
