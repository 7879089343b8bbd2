// The wait window: tells the user that a long step is running, and how long it took.
#pragma once

#include <QString>

// Shows the wait window with the caption, the text ("Please wait" when empty) and, below it, the
// lines (a text with line breaks; none when empty). When it is open already (error 4536) the same
// window shows the new content.
void ZWaiterCreate(const QString& caption, const QString& text, const QString& lines);
void ZWaiterStart(const QString& caption);
void ZWaiterStartText(const QString& caption, const QString& text);
// Closes the wait window; the message becomes "The process took " and the elapsed time. Without a
// window: error 8648 and an empty message.
void ZWaiterFree(QString& message);

// The wait window for the lifetime of the object: opened as ZWaiterCreate does and closed when the
// object goes, also when an exception passes.
class TWaiterScope {
public:
    explicit TWaiterScope(const QString& caption, const QString& text = {}, const QString& lines = {});
    ~TWaiterScope();
    TWaiterScope(const TWaiterScope&) = delete;
    TWaiterScope& operator=(const TWaiterScope&) = delete;
    // Closes the window now and gives "The process took " and the elapsed time.
    QString free();

private:
    bool m_open = true;
};
