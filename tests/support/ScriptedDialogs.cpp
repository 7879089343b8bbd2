// The scripted dialog host.
#include "support/ScriptedDialogs.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace test {
namespace {

// Installed hosts are owned by the seam; this forwarder lets the test own the scripted host.
class Forwarder final : public ui::DialogHost {
public:
    explicit Forwarder(ScriptedDialogs& target) : m_target(target) {}
    ui::Button box(const ui::BoxRequest& r) override { return m_target.box(r); }
    int exec(QDialog& f) override { return m_target.exec(f); }
    QString chooseFile(const ui::FileRequest& r) override { return m_target.chooseFile(r); }
    void beep(ui::BoxKind k) override { m_target.beep(k); }
    void window(const ui::WindowEvent& e) override { m_target.window(e); }
    void processEvents() override { m_target.processEvents(); }
    void processEventsWithoutInput() override { m_target.processEventsWithoutInput(); }

private:
    // Not owned. The target outlives this object because its destructor puts the previous host
    // back first.
    ScriptedDialogs& m_target;
};

// Picks the answer that does least: No before Cancel, whatever their order in the box. Yes, No,
// Cancel gives No; Ok, Cancel gives Cancel; Ok alone gives Ok, and a box without buttons gives
// None.
ui::Button refusal(const ui::BoxRequest& request)
{
    for (ui::Button b : {ui::Button::No, ui::Button::Cancel})
        for (ui::Button offered : request.buttons)
            if (offered == b)
                return b;
    return request.buttons.empty() ? ui::Button::None : request.buttons.front();
}

}  // namespace

ScriptedDialogs::ScriptedDialogs() { m_previous = ui::installDialogs(std::make_unique<Forwarder>(*this)); }

ScriptedDialogs::~ScriptedDialogs()
{
    // The previous host goes back before the leftovers are reported. ADD_FAILURE does not end the
    // test, so every unused expectation is listed.
    ui::installDialogs(std::move(m_previous));
    for (const Expected& e : m_expected)
        ADD_FAILURE() << "Expected box never shown: " << e.text.toStdString();
    for (const QString& f : m_fileAnswers)
        ADD_FAILURE() << "Expected file choice never made: " << f.toStdString();
}

ScriptedDialogs& ScriptedDialogs::expect(const QString& text, ui::Button answer)
{
    m_expected.push_back({Expected::Match::Exact, text, answer, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectError(int number, ui::Button answer)
{
    // The two blanks close the number: expecting 1 looks for "ZError:1  ", which a box starting
    // "ZError:12  " does not match.
    return expectPrefix(QStringLiteral("ZError:%1  ").arg(number), answer);
}

ScriptedDialogs& ScriptedDialogs::expectErrorBox(int number, const QString& text, ui::Button answer)
{
    // The number is filled in before the text is appended, so a "%1" inside the text stays as it
    // is.
    return expectPrefix(QStringLiteral("ZError:%1  ").arg(number) + text, answer);
}

ScriptedDialogs& ScriptedDialogs::expectPrefix(const QString& prefix, ui::Button answer)
{
    m_expected.push_back({Expected::Match::Prefix, prefix, answer, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::whenShown(std::function<void()> check)
{
    // The check belongs to the newest queued box, so call this right after the expectation it is
    // meant for; a second call replaces the first check.
    if (m_expected.empty())
        ADD_FAILURE() << "whenShown without an expected box";
    else
        m_expected.back().shown = std::move(check);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectFile(const QString& answer)
{
    m_fileAnswers.push_back(answer);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerForm(const QString& className, int result, std::function<void(QDialog&)> fill)
{
    // One answer per class name, a later one replacing it. It is not used up: it serves every
    // showing of the form, and one never needed is not reported.
    m_forms[className] = {result, std::move(fill)};
    return *this;
}

ScriptedDialogs& ScriptedDialogs::onWindow(std::function<void(const ui::WindowEvent&)> seen)
{
    m_windowSeen = std::move(seen);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::acceptNotes(bool on)
{
    m_acceptNotes = on;
    return *this;
}

ScriptedDialogs& ScriptedDialogs::onProcessEventsWithoutInput(std::function<void()> process)
{
    m_processWithoutInput = std::move(process);
    return *this;
}

void ScriptedDialogs::processEventsWithoutInput()
{
    if (m_processWithoutInput)
        m_processWithoutInput();
}

void ScriptedDialogs::window(const ui::WindowEvent& event)
{
    m_windows.push_back(event);
    if (m_windowSeen)
        m_windowSeen(event);
}

ui::Button ScriptedDialogs::box(const ui::BoxRequest& request)
{
    // Logged before any decision, so boxes() also holds the unexpected and mismatched ones.
    m_boxes.push_back(request);
    // Notes pass only while the queue is empty; with an expectation waiting, a note is compared
    // with it like any other box.
    if (m_expected.empty() && m_acceptNotes && request.buttons == std::vector<ui::Button>{ui::Button::Ok})
        return ui::Button::Ok;
    if (m_expected.empty()) {
        ADD_FAILURE() << "Unexpected box: " << request.text.toStdString();
        return refusal(request);
    }
    // A copy, because the queue's own element is destroyed by pop_front while its check and answer
    // are still needed.
    const Expected e = m_expected.front();
    const bool matches = e.match == Expected::Match::Exact ? request.text == e.text : request.text.startsWith(e.text);
    // A mismatch leaves the expectation at the front: the next box is compared with it again, and
    // if none fits, the destructor reports it too.
    if (!matches) {
        ADD_FAILURE() << "Box text differs.\n  expected: " << e.text.toStdString()
                      << "\n  shown:    " << request.text.toStdString();
        return refusal(request);
    }
    // Removed before the check runs, so a check that brings up another box meets the next
    // expectation, and one that queues more does not disturb this entry.
    m_expected.pop_front();
    if (e.shown)
        e.shown();
    return e.answer;
}

int ScriptedDialogs::exec(QDialog& form)
{
    // The meta object gives the name of the nearest class with Q_OBJECT, namespace included, so
    // answerForm must be given that spelling.
    const QString className = QString::fromLatin1(form.metaObject()->className());
    auto it = m_forms.find(className);
    if (it == m_forms.end()) {
        ADD_FAILURE() << "Unexpected form: " << className.toStdString();
        return QDialog::Rejected;
    }
    // The form is never really shown. The callback can fill its fields, but the scripted result is
    // returned even if the callback accepts or rejects the form.
    if (it->second.fill)
        it->second.fill(form);
    return it->second.result;
}

QString ScriptedDialogs::chooseFile(const ui::FileRequest& request)
{
    m_files.push_back(request);
    // An empty answer also results from expectFile with an empty path, but only an unqueued choice
    // fails the test.
    if (m_fileAnswers.empty()) {
        ADD_FAILURE() << "Unexpected file choice: " << request.caption.toStdString();
        return {};
    }
    QString answer = m_fileAnswers.front();
    m_fileAnswers.pop_front();
    return answer;
}

}  // namespace test
