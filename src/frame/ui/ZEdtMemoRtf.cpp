// The rich-text note of a file: kept as HTML, edited with a small formatting toolbar.
#include "frame/ui/ZEdtMemoRtf.h"

#include "frame/ZDateTime.h"
#include "frame/Zfileman.h"
#include "frame/Zpopup.h"
#include "frame/ui/ZForms.h"
#include "platform/AtomicFile.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "frame/Zstring.h"

#include <QButtonGroup>
#include <QFile>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

}  // namespace

// Edits a note file as rich text and stores it as HTML. ZEditMemoRtf names the file, loads it,
// runs the dialog and saves only after Accept. The toolbar handlers change the text at the cursor
// or selection, while showCurrentAttributes works the other way and sets the buttons from the
// text. The handlers hang on clicked, which setChecked does not emit, so refreshing the buttons
// never reformats the text.
TfrmEdtMemoRtf::TfrmEdtMemoRtf(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEdtMemoRtf"));
    setWindowTitle(QStringLiteral("Edit Embedded Rich Text"));
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);

    m_lblFolder = new QLabel(this);
    m_lblFolder->setObjectName(QStringLiteral("lblFolder"));
    m_lblFile = new QLabel(this);
    m_lblFile->setObjectName(QStringLiteral("lblFile"));
    layout->addWidget(m_lblFolder);
    layout->addWidget(m_lblFile);

    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(QStringLiteral("pnlToolbar"));
    auto* tools = new QHBoxLayout(m_toolbar);
    tools->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolbar);

    m_edit = new QTextEdit(this);
    m_edit->setObjectName(QStringLiteral("edtContentRich"));
    m_edit->setAcceptRichText(true);
    layout->addWidget(m_edit, 1);

    m_btnBold = addToolButton(QStringLiteral("btnBold"), QStringLiteral("B"), true);
    m_btnItalic = addToolButton(QStringLiteral("btnItalic"), QStringLiteral("I"), true);
    m_btnUnderline = addToolButton(QStringLiteral("btnUnderline"), QStringLiteral("U"), true);
    QToolButton* btnFont = addToolButton(QStringLiteral("btnFont"), QStringLiteral("Font"), false);
    m_btnAlignLeft = addToolButton(QStringLiteral("btnAlignLeft"), QStringLiteral("Left"), true);
    m_btnAlignCenter = addToolButton(QStringLiteral("btnAlignCenter"), QStringLiteral("Centre"), true);
    m_btnAlignRight = addToolButton(QStringLiteral("btnAlignRight"), QStringLiteral("Right"), true);
    m_btnBullet = addToolButton(QStringLiteral("btnBullet"), QStringLiteral("Bullet"), true);
    QToolButton* btnInsertDateTime =
        addToolButton(QStringLiteral("btnInsertDateTime"), QStringLiteral("Insert Date or Time"), false);
    QToolButton* btnUndo = addToolButton(QStringLiteral("btnUndo"), QStringLiteral("Undo"), false);
    QToolButton* btnCut = addToolButton(QStringLiteral("btnCut"), QStringLiteral("Cut"), false);
    QToolButton* btnCopy = addToolButton(QStringLiteral("btnCopy"), QStringLiteral("Copy"), false);
    QToolButton* btnPaste = addToolButton(QStringLiteral("btnPaste"), QStringLiteral("Paste"), false);
    tools->addStretch(1);
    auto* alignment = new QButtonGroup(this);
    alignment->setExclusive(true);
    for (QToolButton* b : {m_btnAlignLeft, m_btnAlignCenter, m_btnAlignRight})
        alignment->addButton(b);
    m_btnAlignLeft->setChecked(true);

    auto* bottom = new QHBoxLayout;
    QLabel* lblCopyright = zform::makeCopyRightLabel(this, 0);
    auto* btnAccept = new QPushButton(QStringLiteral("&Accept"), this);
    btnAccept->setObjectName(QStringLiteral("btnAccept"));
    btnAccept->setDefault(true);
    auto* btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    bottom->addWidget(lblCopyright);
    bottom->addStretch(1);
    bottom->addWidget(btnAccept);
    bottom->addWidget(btnCancel);
    layout->addLayout(bottom);
    ZSetCopyRightLabel(lblCopyright);

    connect(m_btnBold, &QToolButton::clicked, this, &TfrmEdtMemoRtf::btnBoldClick);
    connect(m_btnItalic, &QToolButton::clicked, this, &TfrmEdtMemoRtf::btnItalicClick);
    connect(m_btnUnderline, &QToolButton::clicked, this, &TfrmEdtMemoRtf::btnUnderlineClick);
    connect(btnFont, &QToolButton::clicked, this, &TfrmEdtMemoRtf::btnFontClick);
    connect(m_btnAlignLeft, &QToolButton::clicked, this, [this] { btnAlignClick(Qt::AlignLeft); });
    connect(m_btnAlignCenter, &QToolButton::clicked, this, [this] { btnAlignClick(Qt::AlignHCenter); });
    connect(m_btnAlignRight, &QToolButton::clicked, this, [this] { btnAlignClick(Qt::AlignRight); });
    connect(m_btnBullet, &QToolButton::clicked, this, &TfrmEdtMemoRtf::btnBulletClick);
    connect(btnInsertDateTime, &QToolButton::clicked, this, &TfrmEdtMemoRtf::btnInsertDateTimeClick);
    connect(btnUndo, &QToolButton::clicked, this, &TfrmEdtMemoRtf::btnUndoClick);
    connect(btnCut, &QToolButton::clicked, m_edit, &QTextEdit::cut);
    connect(btnCopy, &QToolButton::clicked, m_edit, &QTextEdit::copy);
    connect(btnPaste, &QToolButton::clicked, m_edit, &QTextEdit::paste);
    connect(btnAccept, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmEdtMemoRtf::btnCancelClick);
    connect(m_edit, &QTextEdit::currentCharFormatChanged, this, &TfrmEdtMemoRtf::showCurrentAttributes);
    connect(m_edit, &QTextEdit::cursorPositionChanged, this, &TfrmEdtMemoRtf::showCurrentAttributes);
}

QToolButton* TfrmEdtMemoRtf::addToolButton(const QString& name, const QString& caption, bool checkable)
{
    // Needs m_toolbar and its layout to exist already, so the constructor makes both before the
    // first button.
    auto* button = new QToolButton(m_toolbar);
    button->setObjectName(name);
    button->setText(caption);
    button->setCheckable(checkable);
    // The field keeps the focus, and with it the selection the button acts on.
    button->setFocusPolicy(Qt::NoFocus);
    m_toolbar->layout()->addWidget(button);
    return button;
}

// The path is later built as folder + fileName with nothing in between, so the folder must end
// with its separator: "notes/" and "a.html" give "notes/a.html".
void TfrmEdtMemoRtf::setFile(const QString& folder, const QString& fileName)
{
    m_folder = folder;
    m_fileName = fileName;
    m_lblFolder->setText(folder);
    m_lblFile->setText(fileName);
}

// A missing file counts as success and leaves the editor empty, which is how a new note starts.
// False means that an existing file could not be opened or read.
bool TfrmEdtMemoRtf::loadFile()
{
    QFile file(m_folder + m_fileName);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // readAll has no error result of its own and may return only part of the file, so the error
    // state is checked before the bytes are used.
    if (file.error() != QFileDevice::NoError)
        return false;
    // Picks the encoding from what the HTML itself declares; if no decoder can be made for it, the
    // bytes are read as UTF-8.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    const QString html = decoder.isValid() ? decoder.decode(bytes) : QString::fromUtf8(bytes);
    // Plain text is decoded again from the raw bytes, because the string above may already be
    // damaged: the single byte 0xE9 is "é" in Windows-1252 but invalid as UTF-8.
    if (Qt::mightBeRichText(html))
        m_edit->setHtml(html);
    else
        m_edit->setPlainText(platform::fromWin1252(bytes));  // the program's own text files are Windows-1252
    // The loaded text becomes the starting point, so Undo cannot go back past it.
    m_edit->document()->clearUndoRedoStacks();
    m_edit->document()->setModified(false);
    showCurrentAttributes();
    return true;
}

bool TfrmEdtMemoRtf::saveFile()
{
    const QString path = m_folder + m_fileName;
    // Written beside the note and renamed over it, so a failed save leaves the old note whole.
    QString error;
    // The note is written as HTML in UTF-8 whatever it was before, so a plain text note changes
    // format on its first save.
    if (!platform::writeFileAtomically(path, m_edit->toHtml().toUtf8(), error)) {
        ZWarning(QStringLiteral("The note could not be saved:") + CR + path + CR + error);
        return false;
    }
    return true;
}

// Merging changes only the properties set in the given format, so a click on Bold leaves italic,
// underline and font size alone.
void TfrmEdtMemoRtf::mergeFormat(const QTextCharFormat& format)
{
    // With a selection the format applies to it; without, to the text typed next.
    m_edit->mergeCurrentCharFormat(format);
    m_edit->setFocus();
}

void TfrmEdtMemoRtf::showCurrentAttributes()
{
    const QTextCharFormat format = m_edit->currentCharFormat();
    // Heavier weights than Bold light the button too, while DemiBold does not.
    m_btnBold->setChecked(format.fontWeight() >= QFont::Bold);
    m_btnItalic->setChecked(format.fontItalic());
    m_btnUnderline->setChecked(format.fontUnderline());
    const Qt::Alignment alignment = m_edit->alignment();
    // Alignment is a set of flags, hence the bit tests. What is neither centred nor right, such as
    // justified text, shows as Left. Checking one button is enough, as the exclusive group
    // releases the others.
    if (alignment & Qt::AlignHCenter)
        m_btnAlignCenter->setChecked(true);
    else if (alignment & Qt::AlignRight)
        m_btnAlignRight->setChecked(true);
    else
        m_btnAlignLeft->setChecked(true);
    m_btnBullet->setChecked(m_edit->textCursor().currentList() != nullptr);
}

void TfrmEdtMemoRtf::btnBoldClick()
{
    QTextCharFormat format;
    // A checkable button has already switched when clicked arrives, so isChecked() is the state
    // the user wants, not the old one.
    format.setFontWeight(m_btnBold->isChecked() ? QFont::Bold : QFont::Normal);
    mergeFormat(format);
}

void TfrmEdtMemoRtf::btnItalicClick()
{
    QTextCharFormat format;
    format.setFontItalic(m_btnItalic->isChecked());
    mergeFormat(format);
}

void TfrmEdtMemoRtf::btnUnderlineClick()
{
    QTextCharFormat format;
    format.setFontUnderline(m_btnUnderline->isChecked());
    mergeFormat(format);
}

void TfrmEdtMemoRtf::btnFontClick()
{
    QFontDialog dialog(m_edit->currentFont(), this);
    if (ui::dialogs().exec(dialog) != QDialog::Accepted)
        return;
    QTextCharFormat format;
    // Unlike the single-attribute buttons, this sets the whole font, including weight, italic and
    // underline, so the buttons are refreshed afterwards.
    format.setFont(dialog.currentFont());
    mergeFormat(format);
    showCurrentAttributes();
}

void TfrmEdtMemoRtf::btnAlignClick(Qt::Alignment alignment)
{
    // Applies to whole paragraphs: the one with the cursor, or those the selection touches.
    m_edit->setAlignment(alignment);
    showCurrentAttributes();
}

void TfrmEdtMemoRtf::btnBulletClick()
{
    QTextCursor cursor = m_edit->textCursor();
    if (QTextList* list = cursor.currentList()) {
        const QTextBlock block = cursor.block();
        list->remove(block);
        // Read after the removal on purpose: a format taken earlier would still refer to the list,
        // and setting it would put the paragraph back. The indent is zeroed because leaving a list
        // keeps the paragraph indented.
        QTextBlockFormat format = block.blockFormat();
        format.setIndent(0);
        cursor.setBlockFormat(format);
    } else {
        // Turns the current paragraph, or the selected ones, into items of a new list.
        cursor.createList(QTextListFormat::ListDisc);
    }
    showCurrentAttributes();
}

// Inserted at the cursor as plain text; a selection is replaced by the stamp.
void TfrmEdtMemoRtf::btnInsertDateTimeClick() { m_edit->insertPlainText(ZDateTimeStamp(ZNow())); }

void TfrmEdtMemoRtf::btnUndoClick()
{
    // Each confirmed click takes back one step of the editor's history, not all edits at once.
    if (ZYesNo(QStringLiteral("Undo the edits")))
        m_edit->undo();
}

void TfrmEdtMemoRtf::btnCancelClick() { reject(); }

// Overridden so that Escape and closing the window ask the same question as the Cancel button. The
// question comes even when nothing was changed, and any answer but Yes keeps the dialog open.
void TfrmEdtMemoRtf::reject()
{
    if (ZYesNoCancel(QStringLiteral("Lose all the changes")) == mrYes)
        QDialog::reject();
}

bool ZEditMemoRtf(const QString& folder, const QString& fileName)
{
    TfrmEdtMemoRtf form;
    form.setFile(folder, fileName);
    // A note that cannot be read must not be replaced by an empty one on Accept.
    if (!form.loadFile()) {
        ZWarning(QStringLiteral("The note could not be read:") + CR + folder + fileName);
        return false;
    }
    if (ui::dialogs().exec(form) != QDialog::Accepted)
        return false;
    // True therefore means accepted and written to disk; a cancelled edit and a failed save both
    // give false.
    return form.saveFile();
}
