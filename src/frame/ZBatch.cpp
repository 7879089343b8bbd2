// The batch window's state and rules; the window itself is shown through the dialog seam.
#include "frame/ZBatch.h"

#include "frame/ZDateTime.h"
#include "frame/Zpopup.h"
#include "platform/Dialogs.h"
#include "frame/Zstring.h"

#include <algorithm>

namespace {

struct Batch {
    bool exists = false;
    QString caption;
    int threshold = 0;
    TDateTime started = 0;
    int batchMax = 0;
    int batchPosition = 0;
    int taskMax = 0;
    int taskPosition = 0;
    int unshown = 0;
    bool missingReported = false;
};

Batch& batch()
{
    static Batch b;
    return b;
}

ui::WindowEvent event(ui::WindowAction action, bool task)
{
    ui::WindowEvent e;
    e.kind = ui::WindowKind::Batch;
    e.action = action;
    e.task = task;
    return e;
}

// Reports a step without a window once, not at every step of the loop.
bool missing(int number, const QString& text)
{
    Batch& b = batch();
    if (b.exists)
        return false;
    if (!b.missingReported)
        ZError(number, text);
    b.missingReported = true;
    return true;
}

// Lets the screen draw the window, except inside a unit of work, which lets no events in: the host then
// draws the window as it is told of a step.
void letScreenDraw()
{
    if (!ui::inUnit())
        ui::dialogs().processEvents();
}

}  // namespace

void ZBatchCreate(const QString& caption, int batches, int interval)
{
    // The window opens before a unit of work; the unit may only move it on.
    ui::refuseInUnit(QStringLiteral("a batch window was to be shown"));
    Batch& b = batch();
    // A second window would be left behind for ever; the open one starts again instead.
    if (b.exists)
        ZError(8214, QStringLiteral("Progress already created"));
    b = Batch();
    b.exists = true;
    b.caption = caption;
    b.batchMax = std::max(batches, 0);
    b.threshold = interval - 1;
    b.started = ZNow();

    ui::WindowEvent e = event(ui::WindowAction::Open, false);
    e.caption = caption;
    e.total = batches;
    e.started = ZStartedText(b.started);
    ui::dialogs().window(e);
}

void ZBatchStep()
{
    if (missing(70, QStringLiteral("BatchProgress was not created")))
        return;
    Batch& b = batch();
    b.batchPosition = std::min(b.batchPosition + 1, b.batchMax);
    ui::WindowEvent e = event(ui::WindowAction::Update, false);
    e.position = b.batchPosition;
    e.total = b.batchMax;
    ui::dialogs().window(e);
    letScreenDraw();
}

void ZBatchTaskStart(const QString& caption, int steps)
{
    Batch& b = batch();
    if (!b.exists)
        ZError(69, QStringLiteral("Progress was not created"));
    if (steps == 0) {
        ZError(3721, QStringLiteral("Max cannot be 0"));
        return;
    }
    b.taskMax = std::max(steps, 0);
    b.taskPosition = 0;
    b.unshown = 0;
    if (!b.exists)
        return;
    ui::WindowEvent e = event(ui::WindowAction::Open, true);
    e.text = caption;
    e.total = steps;
    e.started = ZStartedText(ZNow());
    ui::dialogs().window(e);
    letScreenDraw();
}

void ZBatchTaskStep()
{
    if (missing(67, QStringLiteral("Progress was not created")))
        return;
    Batch& b = batch();
    ++b.unshown;
    if (b.unshown <= b.threshold)
        return;
    b.taskPosition = std::min(b.taskPosition + b.unshown, b.taskMax);
    ui::WindowEvent e = event(ui::WindowAction::Update, true);
    e.position = b.taskPosition;
    e.total = b.taskMax;
    ui::dialogs().window(e);
    letScreenDraw();
    b.unshown = 0;
}

QString ZBatchFree()
{
    Batch& b = batch();
    if (!b.exists) {
        ZError(2245, QStringLiteral("Batch did not exists"));
        b.missingReported = false;
        return {};
    }
    if (b.batchPosition != b.batchMax)
        ZError(9813, QStringLiteral("Estimated ") + QString::number(b.batchMax) + QStringLiteral(" instead of ")
                         + QString::number(b.batchPosition) + QStringLiteral(" for ") + CR + b.caption);
    b = Batch();
    ui::dialogs().window(event(ui::WindowAction::Close, false));
    return {};
}

TBatchScope::TBatchScope(const QString& caption, int batches, int interval)
{
    ZBatchCreate(caption, batches, interval);
}

TBatchScope::~TBatchScope() { ZBatchFree(); }
