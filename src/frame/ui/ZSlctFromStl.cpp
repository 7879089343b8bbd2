// The list-choice dialog.
#include "frame/ui/ZSlctFromStl.h"

#include "frame/ZGeneral.h"
#include "frame/Zpopup.h"
#include "frame/ui/ZForms.h"
#include "platform/Dialogs.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// CR LF comes first in the pattern so that the pair counts as one break: a text with one CR LF and
// one lone CR gives three lines. An empty message still gives one, empty, line.
QStringList messageLines(const QString& message)
{
    return message.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
}

}  // namespace

// Each part first gets a height from its line count, held between its limits: 10 message lines
// give 138, 2 give 34 and so 50; 10 list lines give 195.
TSelectFromStlSizes ZSelectFromStlSizes(int messageLines, int listLines, int screenHeight, int longestChars)
{
    TSelectFromStlSizes s;
    int m = std::clamp(13 * messageLines + 8, 50, 300);
    int l = std::clamp(17 * listLines + 25, 60, 600);
    const int available = screenHeight - 200;
    if (m + l + 100 > available) {
        const int mShrink = std::max(0, m - 50);
        const int lShrink = std::max(0, l - 60);
        const int weight = 2 * mShrink + lShrink;
        // Nothing to shrink, or a screen too small to gain anything, leaves the least sizes as they are;
        // the factor is held to 1 so that neither part goes below its least height.
        const double factor = weight == 0 ? 0.0 : std::clamp(double(available - 210) / weight, 0.0, 1.0);
        // Twice the factor can ask for more than the message has to give, so max holds the floor:
        // a height of 150 with a factor of 0.6 would drop by 120 to 30 and is set to 50.
        m = std::max(50, m - static_cast<int>(std::lround(factor * 2 * mShrink)));
        l = std::max(60, l - static_cast<int>(std::lround(factor * lShrink)));
        s.messageScrolls = true;
    }
    s.messageHeight = m;
    s.listHeight = l;
    s.formHeight = m + l + 100;
    s.formWidth = std::clamp(10 * longestChars, 300, 900);
    return s;
}

// The children get no final geometry here: the sizes depend on the texts, so setUp has to run
// before the form is shown. They belong to the form through their Qt parents.
TfrmSelectFromStl::TfrmSelectFromStl(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectFromStl"));
    pnlMsg = new QWidget(this);
    pnlMsg->setObjectName(QStringLiteral("pnlMsg"));
    mmoMsg = new QPlainTextEdit(pnlMsg);
    mmoMsg->setObjectName(QStringLiteral("mmoMsg"));
    mmoMsg->setReadOnly(true);
    mmoMsg->setFrameShape(QFrame::NoFrame);
    mmoMsg->setFocusPolicy(Qt::NoFocus);
    mmoMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbxItems = new QListWidget(this);
    lbxItems->setObjectName(QStringLiteral("lbxItems"));
    btnOk = zform::makeButton(this, QStringLiteral("btnOk"), QStringLiteral("&Ok"), 0, 0, 75);
    btnCancel = zform::makeButton(this, QStringLiteral("btnCancel"), QStringLiteral("&Cancel"), 0, 0, 75);
    btnOk->setDefault(true);
    lblCopyright = zform::makeCopyRightLabel(this, 0);
    connect(btnOk, &QPushButton::clicked, this, &TfrmSelectFromStl::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lbxItems, &QListWidget::itemDoubleClicked, this, &TfrmSelectFromStl::lbxItemsDoubleClick);
    ZSetCopyRightLabel(lblCopyright);
}

// Made for one call per form: addItems appends, so a second call would keep the first lines in the
// list and size the form for the new ones alone.
void TfrmSelectFromStl::setUp(const QString& caption, const QString& message, const QStringList& lines,
                              const QString& text, int index)
{
    setWindowTitle(caption);
    const QStringList msg = messageLines(message);
    mmoMsg->setPlainText(msg.join(QLatin1Char('\n')));
    lbxItems->addItems(lines);

    qsizetype longest = caption.size();
    for (const QString& line : lines)
        longest = std::max(longest, line.size());
    for (const QString& line : msg)
        longest = std::max(longest, line.size());
    sizes = ZSelectFromStlSizes(static_cast<int>(msg.size()), static_cast<int>(lines.size()), zform::screenHeight(),
                                static_cast<int>(std::min<qsizetype>(longest, 100000)));
    if (sizes.messageScrolls)
        mmoMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    const int w = sizes.formWidth;
    setFixedSize(w, sizes.formHeight);
    pnlMsg->setGeometry(0, 0, w, sizes.messageHeight);
    mmoMsg->setGeometry(8, 4, w - 16, sizes.messageHeight - 8);
    lbxItems->setGeometry(8, sizes.messageHeight, w - 16, sizes.listHeight);
    // The buttons and the label share the 100 pixels that formHeight adds below the list: the
    // buttons start 12 down, the label 52 down.
    const int buttonsTop = sizes.messageHeight + sizes.listHeight + 12;
    btnOk->move(w / 2 - 85, buttonsTop);
    btnCancel->move(w / 2 + 10, buttonsTop);
    lblCopyright->move(8, buttonsTop + 40);

    // A text given decides alone: if no line matches, nothing is selected and the index is not
    // tried. Of equal lines the first wins.
    int selected = -1;
    if (!ZIsEmpty(text)) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines.at(i).compare(text, Qt::CaseInsensitive) == 0) {
                selected = i;
                break;
            }
    } else if (index >= 0 && index < lines.size()) {
        selected = index;
    }
    lbxItems->setCurrentRow(selected);
    if (selected < 0)
        lbxItems->clearSelection();
    lbxItems->setFocus();
}

void TfrmSelectFromStl::btnOkClick()
{
    // Asks for the selection, not the current row, because a row can be current without being
    // selected.
    if (lbxItems->selectedItems().isEmpty()) {
        ZWarning(QStringLiteral("No item selected"));
        return;
    }
    accept();
}

void TfrmSelectFromStl::lbxItemsDoubleClick(QListWidgetItem* item)
{
    if (item) {
        lbxItems->setCurrentItem(item);
        accept();
    }
}

bool ZSelectFromStlForm(const QString& caption, const QString& message, const QStringList& lines, QString& text,
                        int& index)
{
    TfrmSelectFromStl form;
    form.setUp(caption, message, lines, text, index);
    zform::centre(form);
    if (ui::dialogs().exec(form) != QDialog::Accepted)
        return false;
    // The form is a local that outlives exec, so its list can still be read here. The text
    // returned is the line's own, so a start text of "abc" can come back as "ABC".
    const QList<QListWidgetItem*> chosen = form.lbxItems->selectedItems();
    if (chosen.isEmpty())
        return false;
    text = chosen.front()->text();
    index = form.lbxItems->row(chosen.front());
    return true;
}

bool ZSelectTextFromStl(const QString& caption, const QString& message, const QStringList& lines, QString& text)
{
    int index = -1;
    return ZSelectFromStlForm(caption, message, lines, text, index);
}

bool ZSelectFromStl(const QString& caption, const QString& message, const QStringList& lines, int& index)
{
    // The text stays empty so that setUp goes by the index; an index outside the list starts with
    // nothing selected.
    QString text;
    return ZSelectFromStlForm(caption, message, lines, text, index);
}
