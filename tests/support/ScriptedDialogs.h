// A dialog host for tests: a queue of expected prompts with their answers and a log of everything.
#pragma once

#include "platform/Dialogs.h"

#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace test {

// Installed for the lifetime of the object. A box that does not match the next expectation
// fails the test and is answered No / Cancel, so a run never blocks. Expectations still
// queued when the object goes fail the test too.
class ScriptedDialogs : public ui::DialogHost {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The next box must show exactly this text.
    ScriptedDialogs& expect(const QString& text, ui::Button answer = ui::Button::Ok);
    // The next box must be the error box of this number (its text starts "ZError:<n>  ").
    ScriptedDialogs& expectError(int number, ui::Button answer = ui::Button::Ok);
    // The next box must be the error box of this number whose text begins with this text.
    ScriptedDialogs& expectErrorBox(int number, const QString& text, ui::Button answer = ui::Button::Ok);
    // The next box's text must start with this prefix.
    ScriptedDialogs& expectPrefix(const QString& prefix, ui::Button answer = ui::Button::Ok);
    // Runs the check when the box expected last is shown, before it is answered.
    ScriptedDialogs& whenShown(std::function<void()> check);
    // The next file choice is answered with this path (empty: cancelled).
    ScriptedDialogs& expectFile(const QString& answer);
    // Forms of this class name are answered with this result (and handled by the callback first).
    ScriptedDialogs& answerForm(const QString& className, int result, std::function<void(QDialog&)> fill = {});
    // While on, a box with the Ok button alone that no expectation waits for (a note) is logged and answered
    // Ok, for the test to read from boxes(); any other box still fails the test.
    ScriptedDialogs& acceptNotes(bool on);
    // Runs the callback for every window event from now on (none: stops).
    ScriptedDialogs& onWindow(std::function<void(const ui::WindowEvent&)> seen);
    // Runs the callback where a wait of the screen's thread lets the windows draw themselves (none: nothing runs).
    ScriptedDialogs& onProcessEventsWithoutInput(std::function<void()> process);

    const std::vector<ui::BoxRequest>& boxes() const { return m_boxes; }
    const std::vector<ui::BoxKind>& beeps() const { return m_beeps; }
    const std::vector<ui::WindowEvent>& windows() const { return m_windows; }
    const std::vector<ui::FileRequest>& files() const { return m_files; }
    bool allUsed() const { return m_expected.empty() && m_fileAnswers.empty(); }

    ui::Button box(const ui::BoxRequest& request) override;
    int exec(QDialog& form) override;
    QString chooseFile(const ui::FileRequest& request) override;
    void beep(ui::BoxKind kind) override { m_beeps.push_back(kind); }
    void window(const ui::WindowEvent& event) override;
    void processEvents() override {}
    void processEventsWithoutInput() override;

private:
    struct Expected {
        enum class Match { Exact, Prefix } match;
        QString text;
        ui::Button answer;
        std::function<void()> shown;
    };
    struct FormAnswer {
        int result;
        std::function<void(QDialog&)> fill;
    };

    std::deque<Expected> m_expected;
    std::deque<QString> m_fileAnswers;
    std::map<QString, FormAnswer> m_forms;
    std::function<void(const ui::WindowEvent&)> m_windowSeen;
    bool m_acceptNotes = false;
    std::function<void()> m_processWithoutInput;
    std::vector<ui::BoxRequest> m_boxes;
    std::vector<ui::BoxKind> m_beeps;
    std::vector<ui::WindowEvent> m_windows;
    std::vector<ui::FileRequest> m_files;
    // The host installed before, given back at the end (normally the placeholder).
    std::unique_ptr<ui::DialogHost> m_previous;
};

}  // namespace test
