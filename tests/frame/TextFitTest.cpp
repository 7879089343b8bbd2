// Tests of the text-fit checker the screen tests rely on: it must find each kind of cut text and pass a fitting one.
#include "support/TextFit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

const QString longText = QStringLiteral("Include Ignored, Replaced and Imported files");

// A window of fixed size holding one widget at a fixed width, shown and laid out.
struct Shown {
    QWidget window;
    // The window becomes the parent and deletes the child, so callers pass a bare new. The child
    // has a margin of 4 on each side: a width of 60 gives a window 68 wide, and the height is 4 +
    // 40 + 4 = 48.
    explicit Shown(QWidget* child, int width)
    {
        child->setParent(&window);
        child->setGeometry(4, 4, width, 40);
        window.resize(width + 8, 48);
        window.show();
        // The check must be an EXPECT, because the ASSERT macros return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

TEST(TextFitTest, FindsEachKindOfCutWidgetTextAndPassesTheSameTextWithRoom)
{
    // A case holds a function rather than a widget, since it needs two fresh ones: the narrow
    // window takes ownership of the first. The kind is also the word the checker must report.
    struct Case {
        const char* kind;
        std::function<QWidget*()> make;
    };
    const std::vector<Case> cases = {
        {"label", [] { return new QLabel(longText); }},
        {"button", [] { return new QPushButton(longText); }},
        {"check", [] { return new QCheckBox(longText); }},
        {"group", [] { return new QGroupBox(longText); }},
        {"edit", [] {
             auto* edit = new QLineEdit(longText);
             edit->setReadOnly(true);
             return edit;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Shown narrow(c.make(), 60);
        const auto misfits = test::findTextMisfits(narrow.window);
        // This must stop the test on failure, because the lines below read the first element.
        ASSERT_EQ(misfits.size(), 1u) << test::describeMisfits(misfits).toStdString();
        EXPECT_EQ(misfits[0].kind, QString::fromLatin1(c.kind));
        EXPECT_EQ(misfits[0].text, longText);
        EXPECT_GT(misfits[0].needed, misfits[0].available);

        Shown wide(c.make(), 600);
        EXPECT_TRUE(test::findTextMisfits(wide.window).empty())
            << test::describeMisfits(test::findTextMisfits(wide.window)).toStdString();
    }
}

TEST(TextFitTest, AWrappedLabelFitsByHeightAndFailsOnAWordWiderThanItself)
{
    // At 120 wide the text does not fit on one line, but a height of 200 leaves room for the
    // wrapped lines, so nothing may be reported.
    auto* label = new QLabel(longText);
    label->setWordWrap(true);
    QWidget window;
    label->setParent(&window);
    label->setGeometry(0, 0, 120, 200);
    window.resize(120, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(test::findTextMisfits(window).empty()) << test::describeMisfits(test::findTextMisfits(window)).toStdString();

    label->setGeometry(0, 0, 120, 10);  // too low for its lines
    EXPECT_EQ(test::findTextMisfits(window).size(), 1u);

    // The full height is restored so that only the width can be at fault in the next check.
    label->setGeometry(0, 0, 120, 200);
    // The underscores leave no blank to wrap at, so the text is one word wider than the label.
    // Such a misfit is marked "(word)" at the end of its place.
    label->setText(QStringLiteral("Transferred_Info_Folder_Of_The_Meeting"));
    const auto misfits = test::findTextMisfits(window);
    ASSERT_EQ(misfits.size(), 1u);
    EXPECT_TRUE(misfits[0].where.endsWith(QStringLiteral("(word)")));
}

TEST(TextFitTest, FindsCutHeaderSectionsAndCellsAndAGridWiderThanItsWindow)
{
    // The model is declared before the window, so it is destroyed after the view that uses it.
    // Cell (1, 0) gets no item, so the checker meets an empty cell too.
    QStandardItemModel model(2, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Number"), QStringLiteral("Time")});
    model.setItem(0, 0, new QStandardItem(QStringLiteral("1")));
    model.setItem(0, 1, new QStandardItem(QStringLiteral("11:45:30.25")));
    model.setItem(1, 1, new QStandardItem(QStringLiteral("9:38.12")));
    QWidget window;
    auto* view = new QTableView(&window);
    view->setObjectName(QStringLiteral("grdTimes"));
    view->setModel(&model);
    view->verticalHeader()->setVisible(false);
    view->setGeometry(0, 0, 400, 200);
    window.resize(400, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Columns sized to their contents must pass, even with the extra check of the grid's width
    // that {true} switches on.
    view->resizeColumnsToContents();
    EXPECT_TRUE(test::findTextMisfits(window, {true}).empty())
        << test::describeMisfits(test::findTextMisfits(window, {true})).toStdString();

    // A width of 20 cuts the heading but still holds the cell text "1", which must therefore not
    // be reported below.
    view->setColumnWidth(0, 20);  // "Number" cut
    view->setColumnWidth(1, 30);  // both times cut, or wrapped
    auto misfits = test::findTextMisfits(window);
    QStringList found;
    for (const auto& m : misfits)
        found << m.kind + QLatin1Char(':') + m.text;
    EXPECT_TRUE(found.contains(QStringLiteral("header:Number"))) << found.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(found.contains(QStringLiteral("header:Time")));
    EXPECT_TRUE(found.contains(QStringLiteral("cell:11:45:30.25")));
    EXPECT_TRUE(found.contains(QStringLiteral("cell:9:38.12")));
    EXPECT_FALSE(found.contains(QStringLiteral("cell:1")));
    // The place is a path from the window down, with the class name for the unnamed window and the
    // object name for the grid.
    EXPECT_TRUE(misfits.front().where.startsWith(QStringLiteral("QWidget/grdTimes")));

    // Two columns of 300 make 600 in a view 400 wide. The texts now have ample room and only the
    // grid as a whole is too wide, which is reported on request and left out by default.
    view->setColumnWidth(0, 300);
    view->setColumnWidth(1, 300);
    bool gridReported = false;
    for (const auto& m : test::findTextMisfits(window, {true}))
        gridReported = gridReported || m.kind == QStringLiteral("grid");
    EXPECT_TRUE(gridReported);
    for (const auto& m : test::findTextMisfits(window))
        EXPECT_NE(m.kind, QStringLiteral("grid"));
}

TEST(TextFitTest, HiddenWidgetsAreNotChecked)
{
    QWidget window;
    auto* label = new QLabel(longText, &window);
    // At 30 wide the text would be reported if the label were visible, so the empty result comes
    // from hide alone.
    label->setGeometry(0, 0, 30, 20);
    label->hide();
    window.resize(100, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(test::findTextMisfits(window).empty());
}

}  // namespace
