#pragma once

#include <QString>
#include <QStringList>

namespace console {

// The program and its arguments on one line for the user to read. Arguments that are empty or hold
// white space or a double quote are put in double quotes, so an empty firmware path stays visible.
QString commandLineText(const QString &program, const QStringList &arguments);

// Two sentences in a row as the language writes them: after a full stop a blank, after a Chinese
// full-width stop none. Either may be empty, and then the other stands alone.
QString sentencesInARow(const QString &first, const QString &second);

QString runningStatus(const QString &program);
// How the run ended: success for exit status 0, failure with the status otherwise, or a crash.
QString finishedVerdict(const QString &program, bool crashed, int exitStatus);

// Where the relay left output out because the window was behind.
QString notShownNote(qint64 bytes);
// Heads a copied or saved log once the view has let go of the output's first lines.
QString startLeftOutNote();

// Asked when the window is closed while the tool still runs.
QString stopQuestion(const QString &program);

} // namespace console
