// The launcher form: the process's main form, whose show runs the whole program.
#pragma once

#include <QDialog>

class QLabel;

class TfrmLaunchTolbekMore : public QDialog {
    Q_OBJECT
public:
    TfrmLaunchTolbekMore();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Runs the launcher, then closes the form, which ends the program.
    void FormShow();

    QLabel* lblCopyright;
    bool m_started = false;
};
