// Measures the texts of a widget tree against the room their styles give them.
#include "support/TextFit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace test {
namespace {

// Walks a shown widget tree and records each text that needs more pixels than its widget leaves
// for it. findTextMisfits hands the root and its visible descendants to one Checker, whose check
// picks a measuring method by widget class. The measuring methods work out a needed and an
// available size and pass both to add, which keeps the pair when the text does not fit. The
// misfits gather in the checker in the order of the walk and are moved out at the end. Sizes are
// read from the live widgets, so the layout must be done before the walk starts. contrastRatio
// stands apart and works on two colours alone.
QString nameOf(const QObject& object)
{
    return object.objectName().isEmpty() ? QString::fromLatin1(object.metaObject()->className()) : object.objectName();
}

// Climbs from the widget to the root and puts each name in front of the ones found so far, which
// gives a path such as "dialog/panel/okButton". The root's own name is included. Were root not an
// ancestor, the climb would end at the top-level window.
QString pathOf(const QWidget& widget, const QWidget& root)
{
    QStringList parts;
    for (const QWidget* w = &widget; w; w = w->parentWidget()) {
        parts.prepend(nameOf(*w));
        if (w == &root)
            break;
    }
    return parts.join(QLatin1Char('/'));
}

// Shown to the user: the text without its mnemonic marks.
QString withoutMnemonics(QString text)
{
    // A doubled ampersand stands for a real one, so it is parked as the character U+0001 while the
    // single ones are removed. "Save && &Close" ends as "Save & Close"; without the parking both
    // kinds would vanish.
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x1), QLatin1Char('&'));
    return text;
}

// The widest line of a text that may hold line breaks.
int textWidth(const QFontMetrics& fm, const QString& text)
{
    int widest = 0;
    // Qt's line separator (U+2028) breaks a line just as a newline does, so both are brought to
    // one form before the split.
    const QString lines = QString(text).replace(QChar::LineSeparator, QLatin1Char('\n'));
    for (const QString& line : lines.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// Counts the breaks and adds one: "a\nb" gives 2, an empty text gives 1, and a trailing break
// counts as one more line.
int lineCount(const QString& text)
{
    return int(QString(text).replace(QChar::LineSeparator, QLatin1Char('\n')).count(QLatin1Char('\n'))) + 1;
}

// Holds references to the root and the options, so both must outlive it. One object serves one
// walk, as the misfits are never cleared between calls of check.
class Checker {
public:
    Checker(const QWidget& root, const TextFitOptions& options) : m_root(root), m_options(options) {}

    void check(const QWidget& widget)
    {
        // isVisible needs the ancestors to be shown as well, so a tree that was never shown yields
        // no misfits at all. A test that forgets to show its window would therefore pass.
        if (!widget.isVisible() || widget.width() <= 0 || widget.height() <= 0)
            return;
        // A header view is itself an item view, so it must be tested first; otherwise checkView
        // would take it and its sections would go unmeasured. The headers of tables and trees
        // arrive here as widgets of their own, which is why checkView does not measure their
        // sections.
        if (auto* header = qobject_cast<const QHeaderView*>(&widget))
            checkHeader(*header);
        else if (auto* view = qobject_cast<const QAbstractItemView*>(&widget))
            checkView(*view);
        else if (auto* label = qobject_cast<const QLabel*>(&widget))
            checkLabel(*label);
        else if (auto* push = qobject_cast<const QPushButton*>(&widget))
            checkPushButton(*push);
        else if (auto* tool = qobject_cast<const QToolButton*>(&widget))
            checkToolButton(*tool);
        else if (qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget))
            checkIndicatorButton(static_cast<const QAbstractButton&>(widget));
        else if (auto* group = qobject_cast<const QGroupBox*>(&widget))
            checkGroup(*group);
        else if (auto* edit = qobject_cast<const QLineEdit*>(&widget))
            checkLineEdit(*edit);
        else if (auto* combo = qobject_cast<const QComboBox*>(&widget))
            checkCombo(*combo);
    }

    std::vector<TextMisfit> misfits;

private:
    // The one gate to the misfit list: a text that fills its room exactly still fits. 60 px in 60
    // px is dropped, 61 px in 60 px is kept.
    void add(const QWidget& widget, const char* kind, const QString& text, int needed, int available,
             const QString& detail = {})
    {
        if (needed <= available)
            return;
        // The path is built after the size test, so texts that fit cost no climb through the tree.
        // The detail tells apart several findings in one widget, as in "dialog/grid [row 2, column
        // 0]".
        QString where = pathOf(widget, m_root);
        if (!detail.isEmpty())
            where += QLatin1Char(' ') + detail;
        misfits.push_back({where, QString::fromLatin1(kind), text, needed, available});
    }

    void checkLabel(const QLabel& label)
    {
        if (label.text().isEmpty())
            return;
        const QRect room = label.contentsRect();
        if (!label.wordWrap()) {
            // The size hint measures plain and rich text alike, with the label's margins and indent.
            const QSize hint = label.sizeHint();
            // The size hint includes the frame but contentsRect does not, so the frame is taken
            // off the hint before the two are compared. A label 100 px wide with 96 px of contents
            // and a hint of 110 px needs 106 px and has 96 px.
            const QSize frame = label.size() - room.size();
            add(label, "label", label.text(), hint.width() - frame.width(), room.width());
            add(label, "label", label.text(), hint.height() - frame.height(), room.height(), QStringLiteral("(height)"));
            return;
        }
        // A wrapped label needs the height of its wrapped lines, and no single word may be wider than it.
        add(label, "label", label.text(), label.heightForWidth(label.width()), label.height(), QStringLiteral("(height)"));
        QString plain = label.text();
        // Markup must be flattened to the text on screen before the split into words, or tags and
        // attributes would be measured too: "<b>Total</b>" has to count as "Total".
        if (label.textFormat() == Qt::RichText || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(plain))) {
            QTextDocument document;
            document.setHtml(plain);
            plain = document.toPlainText();
        }
        const QFontMetrics fm(label.font());
        int widest = 0;
        for (const QString& word : plain.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            widest = std::max(widest, fm.horizontalAdvance(word));
        // A negative indent tells QLabel to choose one itself, so it counts as 0 here instead of
        // widening the room. With 100 px of room, a margin of 3 and an indent of -1, a word may be
        // 94 px wide.
        add(label, "label", label.text(), widest, room.width() - 2 * label.margin() - std::max(label.indent(), 0),
            QStringLiteral("(word)"));
    }

    void checkPushButton(const QPushButton& button)
    {
        if (button.text().isEmpty())
            return;
        const QStyle& style = *button.style();
        QStyleOptionButton option;
        option.initFrom(&button);
        // Measuring with TextShowMnemonic leaves the mnemonic ampersand out of the width, as it is
        // not drawn as a character of its own.
        int needed = button.fontMetrics().size(Qt::TextShowMnemonic, button.text()).width();
        if (!button.icon().isNull())
            needed += button.iconSize().width() + 4;
        // The style's margin is added once and its frame width twice, because the sum is compared
        // with the whole button, not with its inner area. A 50 px text with a margin of 6 and a
        // frame of 2 needs 60 px.
        needed += style.pixelMetric(QStyle::PM_ButtonMargin, &option, &button)
                  + 2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
        if (button.menu())
            needed += style.pixelMetric(QStyle::PM_MenuButtonIndicator, &option, &button);
        add(button, "button", withoutMnemonics(button.text()), needed, button.width());
    }

    // An icon-only button does not draw its text, so it is skipped. The icon adds to the width
    // only when the text stands beside it; with the text under the icon the two share the same
    // width.
    void checkToolButton(const QToolButton& button)
    {
        if (button.text().isEmpty() || button.toolButtonStyle() == Qt::ToolButtonIconOnly)
            return;
        int needed = button.fontMetrics().size(Qt::TextShowMnemonic, button.text()).width() + 6;
        if (button.toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !button.icon().isNull())
            needed += button.iconSize().width() + 4;
        add(button, "button", withoutMnemonics(button.text()), needed, button.width());
    }

    void checkIndicatorButton(const QAbstractButton& button)
    {
        if (button.text().isEmpty())
            return;
        // The size hint of a check box or radio button is its indicator, spacing and text exactly.
        add(button, "check", withoutMnemonics(button.text()), button.sizeHint().width(), button.width());
    }

    // The style option is filled by hand because the group box's own initStyleOption is protected.
    // The style then adds its frame to the title's size, and the width alone is compared.
    void checkGroup(const QGroupBox& group)
    {
        if (group.title().isEmpty())
            return;
        const QStyle& style = *group.style();
        QStyleOptionGroupBox option;
        option.initFrom(&group);
        option.text = group.title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.features = group.isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
        const QFontMetrics fm(group.font());
        int width = fm.size(Qt::TextShowMnemonic, group.title()).width() + fm.horizontalAdvance(QLatin1Char(' '));
        // A checkable group draws its indicator in front of the title, so the indicator and its
        // spacing take room on the same line.
        if (group.isCheckable()) {
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
            width += style.pixelMetric(QStyle::PM_IndicatorWidth, &option, &group)
                     + style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, &group);
        }
        const QSize needed = style.sizeFromContents(QStyle::CT_GroupBox, &option, QSize(width, fm.height()), &group);
        add(group, "group", withoutMnemonics(group.title()), needed.width(), group.width());
    }

    void checkLineEdit(const QLineEdit& edit)
    {
        // What the user types may scroll; a shown value (read-only) must fit.
        if (!edit.isReadOnly() || edit.text().isEmpty() || edit.echoMode() != QLineEdit::Normal)
            return;
        // The line edit inside an editable combo box is left to checkCombo; otherwise one text
        // could be reported twice.
        if (qobject_cast<const QComboBox*>(edit.parentWidget()))
            return;
        QStyleOptionFrame option;
        option.initFrom(&edit);
        option.rect = edit.rect();
        option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
        // The style gives the area inside the frame, and the text margins set on the edit come off
        // that. The option must carry the frame width and the read-only state, since the style
        // works from the option.
        const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                                   .marginsRemoved(edit.textMargins());
        const int horizontalMargin = 2;  // the line edit's own margin on each side of its text
        add(edit, "edit", edit.text(), edit.fontMetrics().horizontalAdvance(edit.text()),
            contents.width() - 2 * horizontalMargin);
    }

    void checkCombo(const QComboBox& combo)
    {
        if (combo.currentText().isEmpty())
            return;
        QStyleOptionComboBox option;
        option.initFrom(&combo);
        option.editable = combo.isEditable();
        option.frame = combo.hasFrame();
        option.currentText = combo.currentText();
        option.subControls = QStyle::SC_All;
        // The style is asked for the part of the box that shows the current text, without the
        // arrow. The other entries of the list are not measured.
        const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
        int needed = combo.fontMetrics().horizontalAdvance(combo.currentText());
        if (!combo.itemIcon(combo.currentIndex()).isNull())
            needed += combo.iconSize().width() + 4;
        add(combo, "combo", combo.currentText(), needed, field.width() - 2);
    }

    void checkHeader(const QHeaderView& header)
    {
        const QAbstractItemModel* model = header.model();
        if (!model)
            return;
        const QStyle& style = *header.style();
        QStyleOptionHeader option;
        option.initFrom(&header);
        const int margin = style.pixelMetric(QStyle::PM_HeaderMargin, &option, &header);
        // Sections are counted by logical index, the one that headerData, isSectionHidden and
        // sectionSize take. A reported section number is thus the model's column or row, even
        // where the user has moved sections.
        for (int section = 0; section < header.count(); ++section) {
            if (header.isSectionHidden(section))
                continue;
            const QString text = model->headerData(section, header.orientation(), Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            QFont font = header.font();
            const QVariant fontData = model->headerData(section, header.orientation(), Qt::FontRole);
            if (fontData.canConvert<QFont>())
                font = qvariant_cast<QFont>(fontData);
            // A highlighted section (the column of a selected cell) is drawn bold: it must fit then too.
            if (header.highlightSections())
                font.setBold(true);
            const QFontMetrics fm(font);
            int needed = textWidth(fm, text) + 2 * margin;
            // Only the section that carries the sort mark gives up room for it. With a 60 px text,
            // a margin of 4 and a mark of 12, that section needs 84 px and the others 68 px.
            if (header.isSortIndicatorShown() && header.sortIndicatorSection() == section)
                needed += style.pixelMetric(QStyle::PM_HeaderMarkSize, &option, &header) + margin;
            // In a vertical header the size of a section is its height, so the room for its text
            // is the width of the whole header.
            const int room = header.orientation() == Qt::Horizontal ? header.sectionSize(section) : header.width();
            if (room <= 0)
                continue;
            add(header, "header", text, needed, room, QStringLiteral("[section %1]").arg(section));
        }
    }

    void checkView(const QAbstractItemView& view)
    {
        const QAbstractItemModel* model = view.model();
        if (!model)
            return;
        const auto* table = qobject_cast<const QTableView*>(&view);
        const auto* tree = qobject_cast<const QTreeView*>(&view);
        // Compares the summed width of all sections with the viewport: columns of 800 px in a
        // viewport of 780 px are reported as "grid". Views that are neither table nor tree have no
        // such header.
        if (m_options.gridsShowAllColumns && (table || tree)) {
            const QHeaderView* header = table ? table->horizontalHeader() : tree->header();
            add(view, "grid", nameOf(view), header->length(), view.viewport()->width());
        }
        checkRows(view, QModelIndex(), table, tree);
    }

    // Goes through the rows under one parent and, in a tree, calls itself for the children of
    // expanded rows. Collapsed branches are left out because their cells are not on show. A table
    // stays at the top level.
    void checkRows(const QAbstractItemView& view, const QModelIndex& parent, const QTableView* table, const QTreeView* tree)
    {
        const QAbstractItemModel& model = *view.model();
        const QStyle& style = *view.style();
        const int textMargin = style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
        for (int row = 0; row < model.rowCount(parent); ++row) {
            if ((table && table->isRowHidden(row)) || (tree && tree->isRowHidden(row, parent)))
                continue;
            for (int column = 0; column < model.columnCount(parent); ++column) {
                if ((table && table->isColumnHidden(column)) || (tree && tree->isColumnHidden(column)))
                    continue;
                const QModelIndex index = model.index(row, column, parent);
                checkCell(view, index, style, textMargin);
            }
            // Children hang from the cell in column 0, so that index is the one to ask about
            // expansion and to pass down.
            const QModelIndex first = model.index(row, 0, parent);
            if (tree && model.hasChildren(first) && tree->isExpanded(first))
                checkRows(view, first, table, tree);
        }
    }

    void checkCell(const QAbstractItemView& view, const QModelIndex& index, const QStyle& style, int textMargin)
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            return;
        // A cell to which the view gives no rectangle is skipped. The rectangle is not compared
        // with the viewport.
        const QRect rect = view.visualRect(index);
        if (rect.width() <= 0 || rect.height() <= 0)
            return;
        QStyleOptionViewItem option;
        option.initFrom(view.viewport());
        option.rect = rect;
        option.font = view.font();
        const QVariant fontData = index.data(Qt::FontRole);
        if (fontData.canConvert<QFont>())
            option.font = qvariant_cast<QFont>(fontData);
        // initFrom filled in the metrics of the viewport's font, so they must be renewed once the
        // view or the model has set another font.
        option.fontMetrics = QFontMetrics(option.font);
        option.text = text;
        option.features = QStyleOptionViewItem::HasDisplay;
        if (index.data(Qt::CheckStateRole).isValid())
            option.features |= QStyleOptionViewItem::HasCheckIndicator;
        // The style takes the room for a check box and an icon off the text area only when the
        // option announces them; without these features the text would seem to have more room than
        // it has.
        if (index.data(Qt::DecorationRole).isValid()) {
            option.features |= QStyleOptionViewItem::HasDecoration;
            const QSize icon = view.iconSize();
            const int small = style.pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
            option.decorationSize = icon.isValid() ? icon : QSize(small, small);
        }
        const QRect textRect = style.subElementRect(QStyle::SE_ItemViewItemText, &option, &view);
        const QString where = QStringLiteral("[row %1, column %2]").arg(index.row()).arg(index.column());
        // Wider than its cell, a text is elided or, where the view wraps, breaks onto a second line.
        add(view, "cell", text, textWidth(option.fontMetrics, text), textRect.width() - 2 * textMargin, where);
        // The height needs the line count times the font height: two lines of 16 px need 32 px and
        // are reported in a row of 20 px.
        add(view, "cell", text, lineCount(text) * option.fontMetrics.height(), textRect.height(), where + QStringLiteral(" (height)"));
    }

    const QWidget& m_root;
    const TextFitOptions& m_options;
};

}  // namespace

// The root is checked on its own first because findChildren returns the descendants without it.
std::vector<TextMisfit> findTextMisfits(const QWidget& root, const TextFitOptions& options)
{
    Checker checker(root, options);
    checker.check(root);
    for (const QWidget* widget : root.findChildren<QWidget*>())
        if (widget->isVisibleTo(&root))
            checker.check(*widget);
    // The list is a member of a local object, which a plain return would copy; the move hands it
    // over instead.
    return std::move(checker.misfits);
}

double contrastRatio(const QColor& text, const QColor& background)
{
    // Alpha is ignored, so a translucent colour is measured as if it were opaque. Each channel is
    // first turned back from its gamma-coded value to linear light: 0.5 becomes about 0.21.
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double channel) {
            return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
    };
    const double a = luminance(text);
    const double b = luminance(background);
    // The lighter colour goes on top, so swapping the arguments changes nothing. The added 0.05
    // also keeps the divisor above zero for black: black on white gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// With no misfits the result is an empty string, and there is no line break after the last line.
QString describeMisfits(const std::vector<TextMisfit>& misfits)
{
    QStringList lines;
    for (const TextMisfit& misfit : misfits)
        lines << QStringLiteral("%1 %2: \"%3\" needs %4 px, has %5 px")
                     .arg(misfit.kind, misfit.where, misfit.text)
                     .arg(misfit.needed)
                     .arg(misfit.available);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace test
