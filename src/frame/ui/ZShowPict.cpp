// The picture viewer and the choice of a picture file.
#include "frame/ui/ZShowPict.h"

#include "frame/Zfileman.h"
#include "frame/Zpopup.h"
#include "frame/ui/ZForms.h"
#include "platform/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Shows a picture, given as a pixmap or as a file name, in a resizable dialog under a line of
// text. ZShowPictureFile loads the file and passes it to ZShowPicture, which refuses an empty
// pixmap, fills the form with setPicture and then runs it through ui::dialogs().
// ZSelectPictureFile stands apart and just asks for a file name.
TfrmShowPicture::TfrmShowPicture(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmShowPicture"));
    resize(461, 600);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);

    m_lblText = new QLabel(this);
    m_lblText->setObjectName(QStringLiteral("lblText"));
    // A label leaves its background unpainted by default; without this the Window colour set below
    // would not show.
    m_lblText->setAutoFillBackground(true);
    QPalette palette = m_lblText->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 225));
    m_lblText->setPalette(palette);
    m_lblText->setMargin(6);
    m_lblText->setWordWrap(true);
    layout->addWidget(m_lblText);

    m_imgPicture = new QLabel(this);
    m_imgPicture->setObjectName(QStringLiteral("imgPicture"));
    m_imgPicture->setScaledContents(true);
    m_imgPicture->setMinimumSize(1, 1);
    // A label with a pixmap asks for the picture's own size. Ignoring that, together with the
    // minimum of 1 by 1, lets the window shrink below a large picture; the scaled contents then
    // fill the space left, without keeping the proportions.
    m_imgPicture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(m_imgPicture, 1);

    auto* bottom = new QHBoxLayout;
    QLabel* lblCopyright = zform::makeCopyRightLabel(this, 0);
    auto* btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    bottom->addWidget(lblCopyright);
    bottom->addStretch(1);
    bottom->addWidget(btnOk);
    layout->addLayout(bottom);
    ZSetCopyRightLabel(lblCopyright);
    // Ok is also the cancel button: Escape and Ok both just close the viewer.
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmShowPicture::setPicture(const QString& labelText, const QPixmap& picture)
{
    m_lblText->setText(labelText);
    m_imgPicture->setPixmap(picture);
}

void ZShowPicture(const QString& caption, const QString& labelText, const QPixmap& picture)
{
    if (picture.isNull()) {
        ZWarning(QStringLiteral("The picture is empty"));
        return;
    }
    TfrmShowPicture form;
    form.setWindowTitle(caption);
    form.setPicture(labelText, picture);
    ui::dialogs().exec(form);
}

void ZShowPictureFile(const QString& caption, const QString& fileName)
{
    // Tested before loading, because QPixmap gives the same null result for a missing file as for
    // an unreadable one, and the user would be told that the picture is empty.
    if (!ZFileExists(fileName)) {
        ZWarning(QStringLiteral("File not found: ") + fileName);
        return;
    }
    // A file that is no picture loads as an empty one and is reported as such.
    ZShowPicture(caption, fileName, QPixmap(fileName));
}

bool ZSelectPictureFile(const QString& title, QString& fileName)
{
    return ZOpenFile(title, QStringLiteral("JPeg (*.jpg)|*.jpg|Bitmap(*.bmp)|*.bmp"), fileName);
}
