// The modeless windows of long tasks: wait, progress, counter and batch, with their sizing rules.
#pragma once

#include "frame/ZDateTime.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QFontMetrics;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QFrame;

// The wait window's client height and its memo: the memo is 15 x lines + 15 high and the window
// 86 higher; without lines the memo is hidden and the window 100 shorter than its 146.
struct ZWaitSize {
    bool memoVisible = false;
    int memoHeight = 0;
    int clientHeight = 0;
};
ZWaitSize ZWaitWindowSize(int memoLines);

// The lines as a memo of the width shows them whole: each line wider than the width is broken at its blanks (a word
// wider than the width stays whole).
QStringList ZWrapLines(const QStringList& lines, const QFontMetrics& metrics, int width);

// The progress window's memo: lines x the letter height + 10, at least 20.
int ZProgressMemoHeight(int memoLines, int letterHeight);

// The modeless windows have no close button: they live until the task frees them.
class TfrmWait : public QWidget {
    Q_OBJECT
public:
    TfrmWait();
    void configure(const QString& caption, const QString& text, const QStringList& lines);

    QLabel* pnlText;
    QPlainTextEdit* mmoMesg;
    QLabel* lblCopyright;
};

class TfrmProgress : public QWidget {
    Q_OBJECT
public:
    TfrmProgress();
    void configure(const QString& caption, const QString& text, int steps, const QString& started, bool showStop);
    void showStep(int step, int bar);
    // Asks whether to stop; the answer becomes the running task's stop request.
    void btnStopClick();

    QLabel* lblCount;
    QLabel* lblOf;
    QLabel* lblTime;
    QProgressBar* oGauge;
    QPushButton* btnStop;
    QPlainTextEdit* mmoText;
    QFrame* pnlBottom;
    QLabel* lblCopyright;
};

class TfrmCounter : public QWidget {
    Q_OBJECT
public:
    TfrmCounter();
    void configure(const QString& caption, const QString& text, const QString& started);
    void showCount(int count, const QString& text);

    QLabel* lblCount;
    QLabel* lblText;
    QLabel* lblTime;
    QLabel* lblCopyright;
};

class TfrmBatch : public QWidget {
    Q_OBJECT
public:
    TfrmBatch();
    void configure(const QString& caption, int batches, const QString& started);
    void showBatch(int position);
    void startTask(const QString& caption, int steps, const QString& started);
    void showTask(int position);

    QLabel* lblTask;
    QLabel* lblBatchCount;
    QLabel* lblTaskCount;
    QLabel* lblBatchTotal;
    QLabel* lblTaskTotal;
    QLabel* lblBatchStart;
    QLabel* lblTaskStart;
    QProgressBar* oBatch;
    QProgressBar* oTask;
    QLabel* lblCopyright;
};
