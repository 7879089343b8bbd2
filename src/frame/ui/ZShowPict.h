// The picture viewer and the choice of a picture file.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

class QLabel;

// A resizable window: the label text in a coloured panel at the top, the picture stretched below.
class TfrmShowPicture : public QDialog {
    Q_OBJECT
public:
    explicit TfrmShowPicture(QWidget* parent = nullptr);
    void setPicture(const QString& labelText, const QPixmap& picture);

private:
    QLabel* m_lblText = nullptr;
    QLabel* m_imgPicture = nullptr;
};

// Shows the picture under the caption with the label text above it; an empty picture gives the
// warning "The picture is empty" and no window.
void ZShowPicture(const QString& caption, const QString& labelText, const QPixmap& picture);
// Loads the picture file and shows it labelled with its name; a missing file gives a warning.
void ZShowPictureFile(const QString& caption, const QString& fileName);
// The open dialog for a JPEG or bitmap file; true with the chosen name.
bool ZSelectPictureFile(const QString& title, QString& fileName);
