#include "commandline.h"

#include "consolelog.h"
#include "consoletext.h"

#include <QCoreApplication>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The command as it fits the room: where the whole line is too long, the program's folder, the same
// on every console, then the firmware's, give up their middles, and then the program its name, so
// that the line keeps the file name, where versions are, and the port at its end.
QString fittedCommandLine(const QFontMetrics &metrics, int room, const QString &program, const QStringList &arguments)
{
    QString shownProgram = console::printableWord(program);
    QStringList shownArguments;
    for (const QString &argument : arguments)
        shownArguments << console::printableWord(argument);
    const auto line = [&] { return console::commandLineText(shownProgram, shownArguments); };
    QList<QString *> paths{&shownProgram};
    const qsizetype firmware = arguments.indexOf(QStringLiteral("-w")) + 1;
    if (firmware > 0 && firmware < arguments.size())
        paths << &shownArguments[firmware];
    for (QString *path : paths) {
        const int excess = metrics.horizontalAdvance(line()) - room;
        if (excess <= 0)
            break;
        const qsizetype nameStart = path->lastIndexOf(u'/') + 1;
        const QString folder = path->left(nameStart);
        const QString shortened = metrics.elidedText(folder, Qt::ElideMiddle, metrics.horizontalAdvance(folder) - excess);
        if (shortened.size() < folder.size())
            *path = (shortened.isEmpty() ? QString(QChar(u'\u2026')) : shortened) + path->mid(nameStart);
    }
    // Then the program itself, which is the same on every console.
    if (metrics.horizontalAdvance(line()) > room)
        shownProgram = QChar(u'\u2026');
    return line();
}

} // namespace

CommandLine::CommandLine(const QString &program, const QFont &font, QWidget *parent)
    : QLineEdit(parent)
    , m_program(program)
{
    setObjectName(QStringLiteral("commandLine"));
    setAccessibleName(QCoreApplication::translate("ConsoleWindow", "Command line"));
    setReadOnly(true);
    setFont(font);
}

void CommandLine::showCommand(const QStringList &arguments)
{
    m_arguments = arguments;
    const QString whole = console::printableCommandLine(m_program, arguments);
    setToolTip(whole);
    setAccessibleDescription(whole);
    fit();
}

void CommandLine::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    fit();
}

void CommandLine::fit()
{
    QStyleOptionFrame option;
    option.initFrom(this);
    option.lineWidth = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this) : 0;
    // The line edit keeps a small margin on either side of its text, and room for its cursor.
    constexpr int lineEditMargins = 2 * 2 + 1;
    const int room = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).width() - lineEditMargins;
    setText(fittedCommandLine(fontMetrics(), room, m_program, m_arguments));
    // Where even the shortened line is too long, its end shows: the file name and the port.
    setCursorPosition(int(text().size()));
}
