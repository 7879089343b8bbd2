// The process-wide dialog host, its silent placeholder, and what the seam allows inside a unit of work.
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

// The host that shows things: the thread's own, else the installed one, else the placeholder.
DialogHost& shown()
{
    if (threadHost)
        return *threadHost;
    static SilentDialogs silent;
    auto& host = installed();
    return host ? *host : static_cast<DialogHost&>(silent);
}

// The units of work open on this thread and what they held back.
struct UnitState {
    int depth = 0;
    std::vector<std::function<void()>> held;
};

UnitState& unitState()
{
    thread_local UnitState state;
    return state;
}

[[noreturn]] void refuse(const QString& what)
{
    throw YieldInUnit((QStringLiteral("Programming error: ") + what
                       + QStringLiteral(" while a change of the database was open, so the change was undone."))
                          .toStdString());
}

// The host while a unit of work is open: what asks nothing waits for the end of the unit; the rest
// would wait for the user, or let other work in, while the unit holds its locks.
class UnitDialogs final : public DialogHost {
public:
    Button box(const BoxRequest& request) override
    {
        const bool asks = std::any_of(request.buttons.begin(), request.buttons.end(),
                                      [](Button b) { return b != Button::Ok && b != Button::None; });
        if (asks)
            refuse(QStringLiteral("the question \"") + request.text + QStringLiteral("\" was asked"));
        unitState().held.push_back([request] { shown().box(request); });
        return Button::Ok;
    }
    int exec(QDialog&) override { refuse(QStringLiteral("a form was to be shown")); }
    QString chooseFile(const FileRequest& request) override
    {
        refuse(QStringLiteral("a file was to be chosen (") + request.caption + QStringLiteral(")"));
    }
    void beep(BoxKind kind) override
    {
        unitState().held.push_back([kind] { shown().beep(kind); });
    }
    void window(const WindowEvent& event) override { shown().window(event); }
    void processEvents() override { refuse(QStringLiteral("events were to be processed")); }
    void processEventsWithoutInput() override { refuse(QStringLiteral("events were to be processed")); }
    bool later(std::function<void()> show) override { return shown().later(std::move(show)); }
};

}  // namespace

DialogHost& dialogs()
{
    static UnitDialogs inUnitHost;
    return unitState().depth > 0 ? static_cast<DialogHost&>(inUnitHost) : shown();
}

std::unique_ptr<DialogHost> installDialogs(std::unique_ptr<DialogHost> host)
{
    std::swap(installed(), host);
    return host;
}

UnitScope::UnitScope() : m_heldBefore(unitState().held.size())
{
    ++unitState().depth;
}

UnitScope::~UnitScope()
{
    end();
}

void UnitScope::end()
{
    if (!m_open)
        return;
    m_open = false;
    UnitState& state = unitState();
    if (--state.depth > 0)
        return;
    // A box shown now may start another unit, which holds its own.
    const std::vector<std::function<void()>> held = std::exchange(state.held, {});
    for (const std::function<void()>& show : held)
        show();
}

void UnitScope::drop()
{
    if (!m_open)
        return;
    UnitState& state = unitState();
    if (state.held.size() > m_heldBefore)
        state.held.erase(state.held.begin() + std::ptrdiff_t(m_heldBefore), state.held.end());
    end();
}

bool inUnit()
{
    return unitState().depth > 0;
}

void refuseInUnit(const QString& what)
{
    if (inUnit())
        refuse(what);
}

void showAfterUnit(std::function<void()> show)
{
    if (inUnit())
        unitState().held.push_back(std::move(show));
    else
        show();
}

DialogHost* installThreadDialogs(DialogHost* host) { return std::exchange(threadHost, host); }

}  // namespace ui
