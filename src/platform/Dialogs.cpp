// The process-wide dialog host and its silent placeholder.
#include "platform/Dialogs.h"

#include <algorithm>
#include <utility>

namespace ui {
namespace {

class SilentDialogs final : public DialogHost {
public:
    Button box(const BoxRequest& request) override
    {
        if (request.defaultButton != Button::None)
            return request.defaultButton;
        for (Button b : {Button::Cancel, Button::No, Button::Ok})
            if (std::find(request.buttons.begin(), request.buttons.end(), b) != request.buttons.end())
                return b;
        return Button::None;
    }
    int exec(QDialog&) override { return 0; }
    QString chooseFile(const FileRequest&) override { return {}; }
    void beep(BoxKind) override {}
    void window(const WindowEvent&) override {}
    void processEvents() override {}
};

std::unique_ptr<DialogHost>& installed()
{
    static std::unique_ptr<DialogHost> host;
    return host;
}

thread_local DialogHost* threadHost = nullptr;

}  // namespace

DialogHost& dialogs()
{
    if (threadHost)
        return *threadHost;
    static SilentDialogs silent;
    auto& host = installed();
    return host ? *host : static_cast<DialogHost&>(silent);
}

std::unique_ptr<DialogHost> installDialogs(std::unique_ptr<DialogHost> host)
{
    std::swap(installed(), host);
    return host;
}

DialogHost* installThreadDialogs(DialogHost* host) { return std::exchange(threadHost, host); }

}  // namespace ui
