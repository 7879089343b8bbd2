// The modeless windows of long tasks: wait, progress, counter and batch.
#include "frame/ui/ZWindowForms.h"

#include "frame/Zpopup.h"
#include "frame/Zprogres.h"
#include "frame/ui/ZForms.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QFontMetrics>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace {

// No close button: closing one of these windows would leave its task's state behind.
constexpr Qt::WindowFlags taskWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// Room a memo's text leaves beside its lines: the cursor's and a pixel of rounding.
constexpr int kCursorRoom = 4;

// Texts are shown as plain text, so one holding tags appears as given instead of being read as
// rich text. The parent owns the label, so a caller need not keep the pointer.
QLabel* label(QWidget* parent, const char* name, const QRect& geometry, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QProgressBar* bar(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* b = new QProgressBar(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    b->setRange(0, 100);
    b->setValue(0);
    b->setTextVisible(false);
    return b;
}

// Without wrapping, one line of text is one row, and the height rules of the wait and progress
// windows, which count lines, depend on that.
QPlainTextEdit* memo(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setGeometry(geometry);
    m->setReadOnly(true);
    m->setFrameShape(QFrame::NoFrame);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    return m;
}

QLabel* copyrightLabel(QWidget* parent, const QRect& geometry)
{
    QLabel* l = zform::makeCopyRightLabel(parent, geometry.top(), geometry.left());
    l->resize(geometry.size());
    ZSetCopyRightLabel(l);
    return l;
}

}  // namespace

ZWaitSize ZWaitWindowSize(int memoLines)
{
    if (memoLines <= 0)
        return {false, 0, 146 - 100};
    const int memoHeight = 15 * memoLines + 15;
    return {true, memoHeight, memoHeight + 86};
}

// If the room holds seven equally wide characters, "aaa bbb ccc" becomes "aaa bbb" and "ccc". A
// line that fits, an empty one included, passes unchanged, so there are never fewer lines than
// came in.
QStringList ZWrapLines(const QStringList& lines, const QFontMetrics& metrics, int width)
{
    QStringList wrapped;
    for (const QString& line : lines) {
        QString rest = line;
        while (metrics.horizontalAdvance(rest) > width) {
            // The last blank before the room runs out; a word longer than the room stays whole.
            qsizetype cut = rest.lastIndexOf(QLatin1Char(' '));
            // The test for cut above 0 also keeps a start of -1 from lastIndexOf, which would
            // count that from the end of the string and begin the search anew.
            while (cut > 0 && metrics.horizontalAdvance(rest.left(cut)) > width)
                cut = rest.lastIndexOf(QLatin1Char(' '), cut - 1);
            if (cut <= 0)
                break;
            wrapped << rest.left(cut);
            // Drops the blank at the cut. As cut is at least 1 here, the rest gets shorter on each
            // pass and the loop ends.
            rest = rest.mid(cut + 1);
        }
        wrapped << rest;
    }
    return wrapped;
}

int ZProgressMemoHeight(int memoLines, int letterHeight)
{
    return std::max(20, memoLines * letterHeight + 10);
}

// ---- TfrmWait ----

TfrmWait::TfrmWait() : QWidget(nullptr, taskWindowFlags)
{
    setObjectName(QStringLiteral("frmWait"));
    pnlText = label(this, "pnlText", QRect(0, 0, 430, 30));
    pnlText->setAlignment(Qt::AlignCenter);
    pnlText->setFrameShape(QFrame::Panel);
    pnlText->setFrameShadow(QFrame::Raised);
    lblCopyright = copyrightLabel(this, QRect(8, 31, 414, 14));
    mmoMesg = memo(this, "mmoMesg", QRect(8, 50, 414, 60));
    // Its lines are broken to its width (configure): a horizontal bar that the plain-text layout puts up for a line
    // that fills the width within its rounding would take the room of the last line and bring a vertical bar too.
    mmoMesg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFixedSize(430, 146);
}

void TfrmWait::configure(const QString& caption, const QString& text, const QStringList& lines)
{
    setWindowTitle(caption);
    pnlText->setText(text);
    // The memo shows every line whole: a line wider than its room is broken at blanks, and the memo is as high as its
    // lines need in its font, whatever the screen's fonts.
    const QFontMetrics metrics(mmoMesg->font());
    // The document's margin lies on both sides, so it is taken off the width twice and counted
    // twice in the height; rounding up keeps a fraction from costing the last line its room.
    const int margins = 2 * int(std::ceil(mmoMesg->document()->documentMargin()));
    const QStringList shown = ZWrapLines(lines, metrics, mmoMesg->width() - margins - kCursorRoom);
    ZWaitSize size = ZWaitWindowSize(int(shown.size()));
    if (size.memoVisible) {
        const int needed = int(shown.size()) * metrics.lineSpacing() + margins + kCursorRoom;
        // The window grows by what the memo gains, so this has to come before memoHeight changes.
        // Three lines spaced 20 with margins of 8 need 72 instead of 60, which makes the window
        // 158 high. A smaller font leaves the sizes of ZWaitWindowSize.
        size.clientHeight += std::max(0, needed - size.memoHeight);
        size.memoHeight = std::max(size.memoHeight, needed);
    }
    mmoMesg->setVisible(size.memoVisible);
    mmoMesg->setPlainText(shown.join(QLatin1Char('\n')));
    if (size.memoVisible)
        mmoMesg->resize(mmoMesg->width(), size.memoHeight);
    setFixedSize(430, size.clientHeight);
}

// ---- TfrmProgress ----

TfrmProgress::TfrmProgress() : QWidget(nullptr, taskWindowFlags)
{
    setObjectName(QStringLiteral("frmProgress"));
    lblTime = label(this, "lblTime", QRect(12, 4, 160, 16));
    lblCount = label(this, "lblCount", QRect(240, 4, 80, 16));
    lblCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label(this, "lblOfText", QRect(324, 4, 20, 16), QStringLiteral("of"));
    lblOf = label(this, "lblOf", QRect(348, 4, 65, 16));
    mmoText = memo(this, "mmoText", QRect(12, 25, 401, 20));
    oGauge = bar(this, "oGauge", QRect(12, 50, 401, 16));
    pnlBottom = new QFrame(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlBottom->setGeometry(0, 70, 425, 25);
    lblCopyright = copyrightLabel(pnlBottom, QRect(12, 5, 300, 16));
    btnStop = new QPushButton(QStringLiteral("Stop"), pnlBottom);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    btnStop->setGeometry(338, 1, 75, 23);
    connect(btnStop, &QPushButton::clicked, this, &TfrmProgress::btnStopClick);
    setFixedSize(425, 95);
}

void TfrmProgress::configure(const QString& caption, const QString& text, int steps, const QString& started,
                             bool showStop)
{
    lblTime->setText(started);
    setWindowTitle(caption);
    mmoText->setPlainText(ZMemoLines(text).join(QLatin1Char('\n')));
    const int letterHeight = QFontMetrics(font()).boundingRect(QLatin1Char('W')).height();
    // Counts the same ZMemoLines that the memo shows, so its height matches its rows.
    const int memoHeight = ZProgressMemoHeight(int(ZMemoLines(text).size()), letterHeight);
    mmoText->resize(mmoText->width(), memoHeight);
    // What lies below the memo hangs on its lower edge. At the least height of 20 that edge is 45,
    // and the gauge at 50, the panel at 70 and the height of 95 are those of the constructor.
    const int below = mmoText->y() + memoHeight;
    oGauge->move(oGauge->x(), below + 5);
    pnlBottom->move(0, below + 25);
    setFixedSize(425, below + 50);
    lblOf->setText(QString::number(steps));
    lblCount->setText(QString::number(0));
    oGauge->setRange(0, 100);
    oGauge->setValue(0);
    btnStop->setVisible(showStop);
}

void TfrmProgress::showStep(int step, int barPosition)
{
    // The position is a share of 100, not a step number. QProgressBar ignores a value outside its
    // range, so without the clamp 101 would leave the bar where it stood.
    oGauge->setValue(std::clamp(barPosition, 0, 100));
    lblCount->setText(QString::number(step));
}

void TfrmProgress::btnStopClick()
{
    ZProgressRequestStop(ZYesNo(QStringLiteral("Stop the process")));
}

// ---- TfrmCounter ----

TfrmCounter::TfrmCounter() : QWidget(nullptr, taskWindowFlags)
{
    setObjectName(QStringLiteral("frmCounter"));
    lblCount = label(this, "lblCount", QRect(8, 4, 70, 16));
    lblText = label(this, "lblText", QRect(84, 4, 333, 16));
    lblTime = label(this, "lblTime", QRect(8, 23, 150, 16));
    lblCopyright = copyrightLabel(this, QRect(164, 23, 253, 16));
    setFixedSize(425, 43);
}

void TfrmCounter::configure(const QString& caption, const QString& text, const QString& started)
{
    setWindowTitle(caption);
    lblText->setText(text);
    lblTime->setText(started);
    lblCount->setText(QString::number(0));
}

// Replaces the text on each call, so the caller hands it over even if only the count changed.
void TfrmCounter::showCount(int count, const QString& text)
{
    lblCount->setText(QString::number(count));
    lblText->setText(text);
}

// ---- TfrmBatch ----

TfrmBatch::TfrmBatch() : QWidget(nullptr, taskWindowFlags)
{
    setObjectName(QStringLiteral("frmBatch"));
    oBatch = bar(this, "oBatch", QRect(10, 4, 401, 16));
    lblBatchCount = label(this, "lblBatchCount", QRect(10, 22, 60, 16));
    lblBatchTotal = label(this, "lblBatchTotal", QRect(72, 22, 120, 16));
    lblBatchStart = label(this, "lblBatchStart", QRect(280, 22, 131, 16));
    lblTask = label(this, "lblTask", QRect(10, 40, 401, 16));
    oTask = bar(this, "oTask", QRect(10, 56, 401, 16));
    lblTaskCount = label(this, "lblTaskCount", QRect(10, 74, 60, 16));
    lblTaskTotal = label(this, "lblTaskTotal", QRect(72, 74, 120, 16));
    lblTaskStart = label(this, "lblTaskStart", QRect(280, 74, 131, 16));
    lblCopyright = copyrightLabel(this, QRect(10, 92, 401, 16));
    setFixedSize(420, 110);
}

void TfrmBatch::configure(const QString& caption, int batches, const QString& started)
{
    setWindowTitle(caption);
    lblBatchTotal->setText(QStringLiteral(" /of/ ") + QString::number(batches));
    lblBatchStart->setText(started);
    lblBatchCount->setText(QString::number(0));
    // A negative total becomes 0. Unlike the progress window's gauge, this bar counts in batches,
    // and with a range of 0 to 0 Qt shows a busy bar instead of a share.
    oBatch->setRange(0, std::max(batches, 0));
    oBatch->setValue(0);
}

void TfrmBatch::showBatch(int position)
{
    oBatch->setValue(position);
    lblBatchCount->setText(QString::number(position));
}

// Resets the lower half only and leaves the batch bar and count alone, so it can run for each task
// of a batch. It has to come before showTask, because until then the bar's range is that of the
// constructor or the last task.
void TfrmBatch::startTask(const QString& caption, int steps, const QString& started)
{
    lblTask->setText(caption);
    lblTaskTotal->setText(QStringLiteral("/of/ ") + QString::number(steps));
    lblTaskStart->setText(started);
    lblTaskCount->setText(QString::number(0));
    oTask->setRange(0, std::max(steps, 0));
    oTask->setValue(0);
}

// A position beyond a nonzero number of steps given to startTask changes the label but not the
// bar.
void TfrmBatch::showTask(int position)
{
    oTask->setValue(position);
    lblTaskCount->setText(QString::number(position));
}
