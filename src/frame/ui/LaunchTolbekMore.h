// The launcher form: the process's main form, which runs the whole program and shows itself only
// when something escaped the launcher.
#pragma once

#include <QDialog>

class QLabel;

class TfrmLaunchTolbekMore : public QDialog {
    Q_OBJECT
public:
    TfrmLaunchTolbekMore();

    // Runs the launcher as soon as the event loop runs. The form stays hidden during a normal run;
    // when something escapes the launcher it shows what went wrong and stays on screen until closed.
    void launch();

signals:
    // The run is over: at once after the launcher returned, or when the form that stayed is closed.
    void runEnded();

private:
    void FormShow();
    void stayOnScreen(const QString& reason);

    QLabel* lblCopyright;
    bool m_started = false;
};
