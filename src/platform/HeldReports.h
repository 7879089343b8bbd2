// What a thread beside the screen would have shown, held for the screen's thread: the reports and the dialog
// host that collects them there.
#pragma once

#include "platform/Dialogs.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace ui {

// What a routine beside the screen would have shown: a box (with the beep before it) or a form, shown by
// the screen's thread later.
struct HeldReport {
    std::optional<BoxKind> beep;
    std::optional<BoxRequest> box;
    std::function<void()> show;  // a form, when there is no box
};
// Shows the report through the dialog seam of the calling thread.
void showReport(const HeldReport& report);
// True when the reports hold the same box already.
bool holdsBox(const std::vector<HeldReport>& reports, const BoxRequest& box);

// The dialog host of a thread beside the screen. Boxes are held and answered at once: a report with its
// button, a question (none may come up there) with Cancel or No, and held as well so that it is seen.
// Forms are held; file choices and the processing of events do nothing there, nor do windows, unless they
// are handed on.
class CollectingDialogs final : public DialogHost {
public:
    // Every window event goes to `windows`, when given (on this thread; it hands them to the screen's thread).
    explicit CollectingDialogs(std::function<void(const WindowEvent&)> windows = {}) : m_windows(std::move(windows)) {}

    Button box(const BoxRequest& request) override;
    int exec(QDialog& form) override;
    QString chooseFile(const FileRequest& request) override;
    void beep(BoxKind kind) override { m_beep = kind; }
    void window(const WindowEvent& event) override;
    void processEvents() override {}
    bool later(std::function<void()> show) override;
    std::vector<HeldReport> take() { return std::exchange(m_held, {}); }

private:
    std::vector<HeldReport> m_held;
    std::optional<BoxKind> m_beep;
    std::function<void(const WindowEvent&)> m_windows;
};

}  // namespace ui
