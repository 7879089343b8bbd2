// The chooser of a report logo: stores a picture file in its slot of CONFIG_BLOB, or clears the slot.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

class QLabel;
class QPushButton;

// The form for one slot ("COMPANY_" or "MEETING_" followed by the meeting number).
class TfrmSelectQrLogo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelectQrLogo(const QString& slot, QWidget* parent = nullptr);

    const QString& slot() const { return m_slot; }
    // The picture shown: the one stored in the slot, null when there is none.
    const QImage& shownLogo() const { return m_shown; }

    // Asks for a picture file (starting from and remembering the setting LOGO_FILE) and stores it in
    // the slot as a bitmap, then shows what was stored. A file that cannot be read as a picture is
    // reported and leaves the stored logo as it was.
    void btnSelectClick();
    // Deletes the slot's logo after asking; warns when there is none.
    void btnClearClick();
    void btnDoneClick();
    // Shows the slot's stored picture again; false (reported) when the slot does not hold exactly
    // one readable picture.
    bool showStored();

    QLabel* lblCopyright = nullptr;
    QLabel* imgLogo = nullptr;
    QPushButton* btnSelect = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* btnDone = nullptr;

private:
    void setShown(const QImage& image);
    QString m_slot;
    QImage m_shown;
};

// A picture file as a logo is stored from it: a file named ".bmp" as a bitmap, any other as a JPEG,
// in 32 bits; null when it cannot be read so.
QImage ZLoadLogoPicture(const QString& fileName);
