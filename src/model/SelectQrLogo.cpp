// The chooser of a report logo: stores a picture file in its slot of CONFIG_BLOB, or clears the slot.
#include "model/SelectQrLogo.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "frame/ZIniFile.h"
#include "frame/Zpopup.h"
#include "frame/ui/ZForms.h"
#include "frame/ui/ZShowPict.h"
#include "frame/Zstring.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace {
// Lets the user put one report logo per slot into CONFIG_BLOB. A chosen file is decoded to a
// QImage, re-encoded as bitmap bytes and written together with a new key number in one modify
// transaction; clearing deletes the slot's row. The display is not fed from the chosen file: after
// a store the form reads the row back and shows what it decodes from there.
const QString kLogoFileKey = QStringLiteral("LOGO_FILE");

// Encodes as BMP whatever file the image came from, so a JPEG is also stored as a bitmap.
QByteArray bitmapBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The slot's row on the modify transaction: made when missing, then given the picture and a new key.
bool storeInSlot(const QString& slot, const QByteArray& picture)
{
    TdmdCoreDbs* module = dmdCoreDbs();
    if (!module)
        return false;
    const bool started = ZSqlMdfyStart();
    // Checked before the start's own result, so an inactive transaction gets error 583276. Both
    // early returns leave before the rollback below, which must not undo changes another unit of
    // work has pending.
    if (!module->oTscMdfy.isActive()) {
        ZError(583276, QStringLiteral("Transaction not active : ") + module->oTscMdfy.name());
        return false;
    }
    // Another unit of work holds the transaction (reported by the start): its changes are not ours
    // to commit.
    if (!started)
        return false;
    const fb::Params slotParam{{QStringLiteral("SLOT"), slot}};
    try {
        bool ok = true;
        // The insert supplies only the key, so the update after it always carries the picture:
        // count 0 runs insert then update, count 1 the update alone.
        if (ZSqlCount(QStringLiteral("CONFIG_BLOB"), QStringLiteral("SLOT = :SLOT"), slotParam) <= 0)
            ok = ZSqlMdfyExec(QStringLiteral(" insert into CONFIG_BLOB (SLOT) ") + CR + QStringLiteral(" values (:SLOT)"),
                              slotParam);
        // A failed insert short-circuits here: the update is skipped and control falls through to
        // the rollback.
        ok = ok
             && ZSqlMdfyExec(QStringLiteral("update CONFIG_BLOB set SLOT=:SLOT, THE_BLOB=:THE_BLOB, "
                                            "SOME_UNIQ_ID=:SOME_UNIQ_ID where SLOT=:SLOT"),
                             {{QStringLiteral("SLOT"), slot},
                              {QStringLiteral("THE_BLOB"), picture},
                              {QStringLiteral("SOME_UNIQ_ID"), ZNextNo()}});
        if (ok && ZSqlMdfyCommit())
            return true;
    } catch (const std::exception& e) {
        // A key number that cannot be had: nothing of the logo is kept.
        ZWarning(QStringLiteral("The logo was not stored:") + CR + QString::fromUtf8(e.what()));
    }
    // Reached after a failed statement, a failed commit or an exception. The rollback also takes
    // back a row just inserted without its picture, which showStored would report as unreadable.
    if (module->oTscMdfy.isActive())
        ZSqlMdfyRollback();
    return false;
}

}  // namespace

QImage ZLoadLogoPicture(const QString& fileName)
{
    // Only the text after the last dot counts, in any case: "logo.Bmp" is read as BMP, "logo.jpeg"
    // as JPG.
    const bool bitmap = QFileInfo(fileName).suffix().toUpper() == QLatin1String("BMP");
    QImageReader reader(fileName, bitmap ? "BMP" : "JPG");
    QImage image = reader.read();
    if (image.isNull())
        return image;
    // A grey JPEG can decode to 8 bits per pixel, hence the conversion; a bitmap keeps the depth
    // it was read with.
    return bitmap ? image : image.convertToFormat(QImage::Format_RGB32);
}

// The stored logo is loaded last because showStored draws into imgLogo. The row count is tested
// first, since showStored reports an error for a slot without a row.
TfrmSelectQrLogo::TfrmSelectQrLogo(const QString& slot, QWidget* parent) : QDialog(parent), m_slot(slot)
{
    setObjectName(QStringLiteral("frmSelectQrLogo"));
    setWindowTitle(QStringLiteral("Reports Logo"));
    resize(420, 320);
    auto* layout = new QVBoxLayout(this);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->setMinimumSize(200, 150);
    layout->addWidget(imgLogo, 1);

    auto* buttons = new QHBoxLayout;
    lblCopyright = zform::makeCopyRightLabel(this, 0);
    btnSelect = new QPushButton(QStringLiteral("Select"), this);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnClear = new QPushButton(QStringLiteral("Clear"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    btnDone = new QPushButton(QStringLiteral("&Done"), this);
    btnDone->setObjectName(QStringLiteral("btnDone"));
    buttons->addWidget(lblCopyright);
    buttons->addStretch(1);
    buttons->addWidget(btnSelect);
    buttons->addWidget(btnClear);
    buttons->addWidget(btnDone);
    layout->addLayout(buttons);
    ZSetCopyRightLabel(lblCopyright);

    connect(btnSelect, &QPushButton::clicked, this, &TfrmSelectQrLogo::btnSelectClick);
    connect(btnClear, &QPushButton::clicked, this, &TfrmSelectQrLogo::btnClearClick);
    connect(btnDone, &QPushButton::clicked, this, &TfrmSelectQrLogo::btnDoneClick);

    // A slot without a row simply shows no logo yet.
    if (ZSqlCount(QStringLiteral("CONFIG_BLOB"), QStringLiteral("SLOT = :SLOT"), {{QStringLiteral("SLOT"), m_slot}}) > 0)
        showStored();
}

// Keeps m_shown and the label in step, so shownLogo() matches the screen; a null image empties
// both.
void TfrmSelectQrLogo::setShown(const QImage& image)
{
    m_shown = image;
    if (image.isNull())
        imgLogo->clear();
    else
        imgLogo->setPixmap(QPixmap::fromImage(image));
}

void TfrmSelectQrLogo::btnSelectClick()
{
    QString fileName = ZRegReadApp(kLogoFileKey);
    if (!ZSelectPictureFile(QStringLiteral("Reports Logo (jpg or bmp)"), fileName))
        return;
    // Remembered before the file is decoded, so even an unreadable file becomes the starting point
    // of the next choice.
    ZRegWriteApp(kLogoFileKey, fileName);
    const QImage picture = ZLoadLogoPicture(fileName);
    if (picture.isNull()) {
        // An empty picture would replace a good logo: the slot keeps what it has.
        ZWarning(QStringLiteral("The loading of the JPG might have failed."));
        return;
    }
    // On failure the form still shows the earlier logo, as setShown has not been called.
    if (!storeInSlot(m_slot, bitmapBytes(picture)))
        return;
    ZCmtTscView();
    showStored();
}

void TfrmSelectQrLogo::btnClearClick()
{
    const fb::Params slotParam{{QStringLiteral("SLOT"), m_slot}};
    // Tested before the question, so nobody is asked to confirm clearing an empty slot.
    if (ZSqlCount(QStringLiteral("CONFIG_BLOB"), QStringLiteral("SLOT = :SLOT"), slotParam) <= 0) {
        ZWarning(QStringLiteral("There is no logo to clear"));
        return;
    }
    if (!ZYesNo(QStringLiteral("Clear this logo")))
        return;
    // The whole row goes, not just its picture: a row left with an empty THE_BLOB would make
    // showStored report a loading error.
    const int deleted = ZSqlExecRows(QStringLiteral("delete from CONFIG_BLOB where SLOT=:SLOT"), slotParam);
    // A slot is expected to have one row; with 3 the delete removes them all and the warning reads
    // "3 records deleted".
    if (deleted > 1)
        ZWarning(QString::number(deleted) + QStringLiteral(" records deleted"));
    ZCmtTscView();
    setShown({});
}

void TfrmSelectQrLogo::btnDoneClick() { accept(); }

bool TfrmSelectQrLogo::showStored()
{
    ZQuery query = ZQryViewCreate(QStringLiteral("select THE_BLOB from CONFIG_BLOB where SLOT=:SLOT"), false, false);
    query->setOwnerName(objectName());
    query->setName(QStringLiteral("qryLogo"));
    query->setParams({{QStringLiteral("SLOT"), m_slot}});
    bool shown = false;
    if (ZQryOpen(*query, true)) {
        const int count = query->recordCount();
        if (count == 0) {
            ZError(309231, QStringLiteral("The table gave no results"));
        } else if (count > 1) {
            ZError(309331, QStringLiteral("The table gave more than 1 records: ") + QString::number(count));
        } else {
            // The reader works on the buffer and the buffer on these bytes, so all three must live
            // until read() is done. No format is given, so it is detected from the content, and
            // the reader opens the buffer itself.
            QByteArray bytes = query->rows().asBytes(QStringLiteral("THE_BLOB"));
            QBuffer buffer(&bytes);
            QImageReader reader(&buffer);
            const QImage image = reader.read();
            if (image.isNull()) {
                ZError(309213, QStringLiteral("No sucess loading picture:") + CR + reader.errorString());
            } else {
                setShown(image);
                shown = true;
            }
        }
    }
    ZQryFree(query);
    // Every failure above ends here with the display emptied, so an earlier picture is not taken
    // for the slot's present content.
    if (!shown)
        setShown({});
    return shown;
}
