/*
 * Turns a run's state, a detail text and an optional command into a framed verdict. The
 * constructor builds the labels, the command row and the layouts once; after that show() is the
 * one place that changes what they say, taking heading and colour from stateLook(), drawing the
 * icon in that colour and applying a style sheet built from it. The labels hold the shown texts,
 * and the getters read them back from there. The command row stays hidden unless a command comes
 * with the verdict.
 */
#include "verdictpanel.h"

#include "commandlabel.h"
#include "consolelook.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPushButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// In logical pixels. The mark coordinates in stateIcon() are laid out by hand for this size,
// around a centre of 14, so a new size needs new coordinates there.
constexpr int iconSize = 28;

// Wording and colour are picked in one step, so that a state cannot get the heading of one outcome
// and the colour of another.
struct Look
{
    QString heading;
    QColor colour; // on white: 7:1 and more
};

Look stateLook(VerdictPanel::State state)
{
    // Without a default label a compiler can warn of a state that has no case here. Running leaves
    // the switch for the return below it.
    switch (state) {
    case VerdictPanel::State::Succeeded:
        return {VerdictPanel::tr("Written and verified"), look::verdictSucceeded()};
    case VerdictPanel::State::Unverified:
        return {VerdictPanel::tr("Written, not verified"), look::verdictSucceeded()};
    case VerdictPanel::State::Failed:
        return {VerdictPanel::tr("Write failed"), look::verdictFailed()};
    case VerdictPanel::State::ProtectionRemoved:
        return {VerdictPanel::tr("Read protection removed"), look::verdictSucceeded()};
    case VerdictPanel::State::Running:
        break;
    }
    return {VerdictPanel::tr("Writing"), look::verdictRunning()};
}

// A filled circle with a tick, a cross or three dots: the shape alone tells the states apart.
QPixmap stateIcon(VerdictPanel::State state, const QColor &colour, qreal scale)
{
    // The pixmap holds device pixels while the painter works in logical ones: at a scale of 2 it
    // is 56 by 56, yet the drawing still runs from 0 to 28. The ratio has to be set before the
    // painter starts for this to hold.
    QPixmap pixmap(QSize(iconSize, iconSize) * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The inset of 1 on each side, for a circle 26 wide, keeps the smoothed edge from being cut
    // off at the pixmap's border.
    painter.drawEllipse(QRectF(1, 1, iconSize - 2, iconSize - 2));
    // The round cap also makes the dots of the Running icon: a point drawn with this pen is a disc
    // 3.2 wide.
    QPen mark(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(mark);
    painter.setBrush(Qt::NoBrush);
    switch (state) {
    case VerdictPanel::State::Succeeded:
    case VerdictPanel::State::Unverified:
    case VerdictPanel::State::ProtectionRemoved: {
        QPainterPath tick;
        tick.moveTo(8, 14.5);
        tick.lineTo(12.5, 19);
        tick.lineTo(20, 9.5);
        painter.drawPath(tick);
        break;
    }
    case VerdictPanel::State::Failed:
        painter.drawLine(QPointF(9.5, 9.5), QPointF(18.5, 18.5));
        painter.drawLine(QPointF(18.5, 9.5), QPointF(9.5, 18.5));
        break;
    case VerdictPanel::State::Running:
        // Three dots 5.5 apart, the middle one on the centre at 14.
        for (const qreal x : {8.5, 14.0, 19.5})
            painter.drawPoint(QPointF(x, 14));
        break;
    }
    return pixmap;
}

} // namespace

// The command label and the Copy button take m_commandRow as parent, so that member has to stay
// declared before them in the class: members are initialised in order of declaration.
VerdictPanel::VerdictPanel(QWidget *parent)
    : QFrame(parent)
    , m_icon(new QLabel(this))
    , m_heading(new QLabel(this))
    , m_detail(new QLabel(this))
    , m_commandRow(new QWidget(this))
    , m_command(new CommandLabel(m_commandRow))
    , m_copyCommand(new QPushButton(tr("Copy"), m_commandRow))
{
    setObjectName(QStringLiteral("verdictPanel"));
    setAccessibleName(tr("Result"));
    m_icon->setFixedSize(iconSize, iconSize);
    m_icon->setAccessibleName(tr("Result icon"));

    m_heading->setObjectName(QStringLiteral("verdictHeading"));
    m_heading->setAccessibleName(tr("Result"));
    // Scaled from the label's own font: 14 pixels give qRound(19.6), which is 20. A font set in
    // points reports a pixel size of -1 and so takes the other branch.
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    // The font may be set in pixels, as the design font is, or in points.
    if (headingFont.pixelSize() > 0)
        headingFont.setPixelSize(qRound(headingFont.pixelSize() * 1.4));
    else
        headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    m_heading->setFont(headingFont);

    m_detail->setObjectName(QStringLiteral("verdict"));
    m_detail->setAccessibleName(tr("Result details"));
    m_detail->setWordWrap(true);
    for (QLabel *label : {m_heading, m_detail}) {
        // Plain text shows a "<" in a message as it is; by default a label guesses whether its
        // text is markup.
        label->setTextFormat(Qt::PlainText);
        label->setFocusPolicy(Qt::StrongFocus);
    }
    // The heading takes focus so that the verdict is read out, but has no caret to look editable.
    m_heading->setTextInteractionFlags(Qt::NoTextInteraction);
    m_detail->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    m_command->setObjectName(QStringLiteral("hintCommand"));
    m_command->setAccessibleName(tr("Command to run"));
    QFont fixedFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixedFont.setStyleHint(QFont::Monospace);
    m_command->setFont(fixedFont);
    m_copyCommand->setObjectName(QStringLiteral("copyCommandButton"));
    m_copyCommand->setAccessibleName(tr("Copy command"));
    m_copyCommand->setToolTip(tr("Copy the command to the clipboard"));
    // The command is read at the click, so the button copies whatever show() set last and needs no
    // new connection for each verdict.
    connect(m_copyCommand, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_command->command()); });
    auto *commandLayout = new QHBoxLayout(m_commandRow);
    commandLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch gives the command all the width the buttons leave.
    commandLayout->addWidget(m_command, 1);
    commandLayout->addWidget(m_copyCommand, 0, Qt::AlignTop);
    m_commandRow->hide();

    auto *headingRow = new QHBoxLayout;
    headingRow->addWidget(m_icon);
    headingRow->addWidget(m_heading, 1);
    auto *layout = new QVBoxLayout(this);
    // Narrow margins leave the hint more of a small console's width, and so fewer lines.
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(2);
    layout->addLayout(headingRow);
    layout->addWidget(m_detail);
    layout->addWidget(m_commandRow);
    // Where the console gives the verdict more room than it needs, the room is left below it.
    layout->addStretch();
}

// Hides QWidget::show() for callers that hold a VerdictPanel, and does not make the panel itself
// visible.
void VerdictPanel::show(State state, const QString &detail, const QString &command)
{
    m_state = state;
    const Look shown = stateLook(state);
    m_heading->setText(shown.heading);
    m_detail->setText(detail);
    m_command->setCommand(command);
    m_commandRow->setVisible(!command.isEmpty());
    // Drawn for the pixel ratio of the moment; the icon keeps that resolution until the next call.
    m_icon->setPixmap(stateIcon(state, shown.colour, devicePixelRatioF()));
    // Every colour with its partner, whatever the desktop's palette: the verdict reads the same.
    setStyleSheet(look::verdictStyleSheet(shown.colour));
    // Only an outcome is announced; a run still going changes the panel without an alert.
    if (state == State::Running)
        return;
    // Raised last, so that a screen reader that asks for the texts on the alert finds the new
    // ones.
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

QString VerdictPanel::heading() const
{
    return m_heading->text();
}

QString VerdictPanel::detail() const
{
    return m_detail->text();
}

QString VerdictPanel::command() const
{
    return m_command->command();
}

void VerdictPanel::placeBesideCommand(QWidget *control)
{
    // The cast is unchecked and holds because the constructor gives the row a QHBoxLayout. Adding
    // the control makes it a child of the row: it comes after the Copy button, hides with the row
    // and is deleted with it.
    static_cast<QBoxLayout *>(m_commandRow->layout())->addWidget(control, 0, Qt::AlignTop);
}

QWidget *VerdictPanel::focusTarget() const
{
    return m_heading;
}
