// The help topics of the suite: fixed titles and lines, shown by key in the help popup.
#pragma once

#include <QString>
#include <QStringList>

// Shows the topic of the key in the help popup until the user closes it; a key that is not in the
// library (compared exactly: case counts, no blank trimmed) shows and reports nothing.
void ZShowHelp(const QString& key);
// The key lookup behind ZShowHelp.
void ZShowHelpTopic(const QString& key);

// True with the topic's title and lines when the key is in the library; false and empties otherwise.
bool ZHelpTopicFind(const QString& key, QString& title, QStringList& lines);
// Every key of the library, in ascending order.
QStringList ZHelpTopicKeys();
