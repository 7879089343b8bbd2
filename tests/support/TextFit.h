// Finds texts of a shown widget tree that do not fit the space they get (cut, elided or wrapped), and tells
// how well a text stands out from its background.
#pragma once

#include <QString>
#include <vector>

class QColor;
class QWidget;

namespace test {

// One text that needs more room than it has, in pixels of its own font.
struct TextMisfit {
    QString where;  // the widget's object-name path below the root, with the cell or section
    QString kind;   // "label", "button", "check", "group", "header", "cell", "edit", "combo", "grid"
    QString text;
    int needed = 0;
    int available = 0;
};

struct TextFitOptions {
    // Also report a grid whose columns are wider than its viewport (the window hides part of the grid).
    bool gridsShowAllColumns = false;
};

// Checks every visible label, button, check box, radio button, group box title, read-only line edit,
// combo box, header section and item-view cell below root (root included). The widgets must have been
// shown and laid out (show the window and process events first). Texts measured with the widget's
// own font metrics against the room its style leaves for the text.
std::vector<TextMisfit> findTextMisfits(const QWidget& root, const TextFitOptions& options = {});

// One line per misfit ("kind where: "text" needs N px, has M px"), for a test's failure message.
QString describeMisfits(const std::vector<TextMisfit>& misfits);

// The contrast of two colours as the accessibility guidelines of the web measure it: from 1 (the same) to 21
// (black on white). Normal text needs at least 4.5 to be read easily, in bright light too.
double contrastRatio(const QColor& text, const QColor& background);

}  // namespace test
