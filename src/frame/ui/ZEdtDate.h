// The date dialog.
#pragma once

#include "frame/ZDateTime.h"

#include <QDialog>
#include <QString>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// A date typed as "yyyy/MM/dd" text, or picked as a date; Accept, Clear and Cancel (the default).
class TfrmZEdtDate : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZEdtDate(QWidget* parent = nullptr);

    void setUp(const QString& caption, const QString& prompt, bool asText, TDateTime date, const QString& dateText);
    // In text mode only a valid date text is accepted; otherwise a warning keeps the dialog open.
    void btnAcceptClick();
    // After the user confirms: an empty text or the date 0, and the dialog accepts.
    void btnClearClick();

    QString dateText() const;
    TDateTime date() const;

    QLabel* lblPrompt;
    QLabel* lblFormat;
    QLineEdit* edtDateAsString;
    QDateEdit* edtDateAsNumber;
    QPushButton* btnAccept;
    QPushButton* btnClear;
    QPushButton* btnCancel;
    QLabel* lblCopyright;

private:
    bool m_asText = false;
    bool m_cleared = false;
};

// True and the date (picker) or the date text (asText) when accepted; both untouched otherwise.
bool ZEditDate(const QString& caption, const QString& prompt, bool asText, TDateTime& date, QString& dateText);
bool ZEditDateAsString(const QString& caption, const QString& prompt, QString& dateText);
