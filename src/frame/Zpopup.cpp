// The numbered error report and the message boxes, all through the dialog seam.
#include "frame/Zpopup.h"

#include "frame/ZAppGlobals.h"
#include "platform/Dialogs.h"
#include "frame/Zstring.h"

namespace {

// Builds every message box of the program's error reports, warnings and questions as one
// ui::BoxRequest, passes it to ui::dialogs() and turns the pressed button back into a ZModalResult
// code. The four switch functions translate kind, caption, button set and answer, and showBox
// joins them. The public functions above that differ in beep, centring, button set and in how they
// reduce the answer to a bool or a code. ZError depends on the support data from xSupport() and
// uses a simpler box while there is none.
ui::BoxKind boxKind(ZDlgKind kind)
{
    switch (kind) {
    case mtWarning: return ui::BoxKind::Warning;
    case mtError: return ui::BoxKind::Error;
    case mtInformation: return ui::BoxKind::Info;
    case mtConfirmation: return ui::BoxKind::Question;
    }
    return ui::BoxKind::Info;
}

QString caption(ZDlgKind kind)
{
    switch (kind) {
    case mtWarning: return QStringLiteral("Warning");
    case mtError: return QStringLiteral("Error");
    case mtInformation: return QStringLiteral("Information");
    case mtConfirmation: return QStringLiteral("Confirm");
    }
    // Reached only by a value outside ZDlgKind, which then gets an empty caption and, in boxKind,
    // the information icon.
    return {};
}

// The order within a set matters, because showBox makes the first button the default. A value
// outside the enum falls back on Ok alone, so the list is never empty and front() stays valid.
std::vector<ui::Button> buttonsOf(ZDlgButtons buttons)
{
    using ui::Button;
    switch (buttons) {
    case ZDlgButtons::Ok: return {Button::Ok};
    case ZDlgButtons::YesNo: return {Button::Yes, Button::No};
    case ZDlgButtons::YesNoCancel: return {Button::Yes, Button::No, Button::Cancel};
    case ZDlgButtons::YesNoAll: return {Button::Yes, Button::No, Button::NoToAll, Button::YesToAll};
    }
    return {Button::Ok};
}

// None becomes mrNone, which is neither mrYes nor mrNo, so each question below has to decide what
// it means.
int modalResult(ui::Button button)
{
    switch (button) {
    case ui::Button::Ok: return mrOk;
    case ui::Button::Cancel: return mrCancel;
    case ui::Button::Yes: return mrYes;
    case ui::Button::No: return mrNo;
    case ui::Button::NoToAll: return mrNoToAll;
    case ui::Button::YesToAll: return mrYesToAll;
    case ui::Button::None: return mrNone;
    }
    return mrNone;
}

int showBox(const QString& text, ZDlgKind kind, ZDlgButtons buttons, bool centered)
{
    ui::BoxRequest request;
    request.kind = boxKind(kind);
    request.caption = caption(kind);
    request.text = text;
    request.buttons = buttonsOf(buttons);
    request.defaultButton = request.buttons.front();
    request.centered = centered;
    return modalResult(ui::dialogs().box(request));
}

}  // namespace

void ZError(int number, const QString& text)
{
    // The full report quotes the phone and email held here, so it cannot be built without them.
    // The fallback box still carries the number and text of the error that was reached, and then
    // returns with no mark and no beep.
    const TSupport* support = xSupport();
    if (!support) {
        showBox(QStringLiteral("ZError 1375") + CR + CR + QStringLiteral("One of two possibilities:") + CR
                    + QStringLiteral("1) Call ZCreateAppGlobals before you reach any errors.") + CR
                    + QStringLiteral("2) The AppPrefix is not in the translate arrays.") + CR + CR
                    + QStringLiteral("Here is the message that you reached:") + CR + QStringLiteral("ZError ")
                    + QString::number(number) + CR + text,
                mtError, ZDlgButtons::Ok, false);
        return;
    }
    // The mark is handed over before the box opens, so it does not have to wait for the user to
    // close the box.
    ZDebugMarkAdd(number, text);
    ZBeepError();
    ZMessageDlgCentered(QStringLiteral("ZError:") + QString::number(number) + QStringLiteral("  ") + text + CR + CR
                            + QStringLiteral("! PLEASE ! report this error to ") + support->phone
                            + QStringLiteral(" or ") + support->email + CR
                            + QStringLiteral("We want to prevent it from EVER happening !") + CR
                            + QStringLiteral("You are running ") + ZAppTitleAndVersion(),
                        mtError, ZDlgButtons::Ok);
}

int ZMessageDlgCentered(const QString& text, ZDlgKind kind, ZDlgButtons buttons)
{
    return showBox(text, kind, buttons, true);
}

void ZBeep() { ui::dialogs().beep(ui::BoxKind::Question); }
void ZBeepError() { ui::dialogs().beep(ui::BoxKind::Error); }
void ZBeepWarning() { ui::dialogs().beep(ui::BoxKind::Warning); }

int ZInfo(const QString& text) { return showBox(text, mtInformation, ZDlgButtons::Ok, false); }

void ZWarning(const QString& text)
{
    ZBeepError();
    ZMessageDlgCentered(text, mtWarning, ZDlgButtons::Ok);
}

void ZNote(const QString& text)
{
    ZBeepError();
    showBox(QStringLiteral(" ! ! ! NOTE ! ! !") + CR + CR + text, mtInformation, ZDlgButtons::Ok, false);
}

bool ZYesNo(const QString& text)
{
    ZBeep();
    // Only mrYes gives true; mrNo and mrNone both give false.
    return showBox(text + QStringLiteral(" ?"), mtConfirmation, ZDlgButtons::YesNo, false) == mrYes;
}

bool ZAreYouSure(const QString& text)
{
    // A refusal here ends the question without the second box, so true takes two Yes answers in a
    // row.
    if (!ZYesNo(text))
        return false;
    ZBeep();
    return ZMessageDlgCentered(QStringLiteral(" ! ! ! ARE YOU SURE ! ! !") + CR + CR + text + QStringLiteral(" ?"),
                               mtConfirmation, ZDlgButtons::YesNo)
        == mrYes;
}

bool ZYesNoAll(const QString& text, bool& forAll)
{
    ZBeep();
    const int answer = showBox(text + QStringLiteral(" ?"), mtConfirmation, ZDlgButtons::YesNoAll, false);
    // forAll is overwritten on each call: "Yes to all" gives true with forAll true, "No to all"
    // gives false with forAll true, and a single Yes or No leaves it false. The caller has to keep
    // the answer and stop asking.
    forAll = answer == mrNoToAll || answer == mrYesToAll;
    return answer == mrYes || answer == mrYesToAll;
}

int ZYesNoCancel(const QString& text)
{
    ZBeep();
    const int answer = showBox(text + QStringLiteral(" ?"), mtConfirmation, ZDlgButtons::YesNoCancel, false);
    // Whatever is not Yes or No, mrNone included, is folded into mrCancel, so callers have three
    // results to handle.
    return answer == mrYes || answer == mrNo ? answer : mrCancel;
}

void ZProgrammersMark(const QString& text)
{
    if (ZIsProgrammerPc())
        ZInfo(QStringLiteral("Programmers mark") + QLatin1Char('\n') + text);
}

void ZDevelopMessage(int number, const QString& text)
{
    ZBeepError();
    if (ZIsDevelopPc())
        ZMessageDlgCentered(QStringLiteral("This Message only pops up during Developing") + CR + QString::number(number)
                                + CR + text,
                            mtError, ZDlgButtons::Ok);
}
