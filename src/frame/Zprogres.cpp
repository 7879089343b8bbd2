// The progress window, shown through the dialog seam.
#include "frame/Zprogres.h"
#include "platform/Dialogs.h"

namespace {

struct Progress {
    bool open = false;
    int position = 0;
    int total = 0;
};
Progress& progress()
{
    static Progress p;
    return p;
}

void send(ui::WindowAction action, const QString& caption, int position, int total)
{
    ui::dialogs().window({ui::WindowKind::Progress, action, caption, {}, position, total});
}

}  // namespace

void ZProgressCreate(const QString& caption, int steps, bool)
{
    progress() = {true, 0, steps};
    send(ui::WindowAction::Open, caption, 0, steps);
}

bool ZProgressInc()
{
    Progress& p = progress();
    if (!p.open)
        return true;
    ++p.position;
    send(ui::WindowAction::Update, {}, p.position, p.total);
    return true;
}

void ZProgressFree()
{
    if (!progress().open)
        return;
    progress() = {};
    send(ui::WindowAction::Close, {}, 0, 0);
}
