#include "tform1.h"

#include "captions.h"
#include "designfont.h"
#include "firmwaredrop.h"
#include "firmwarefile.h"
#include "frametitle.h"
#include "linklabel.h"
#include "notice.h"
#include "notices.h"
#include "portcombobox.h"
#include "portevents.h"
#include "runtimefolder.h"
#include "scandialog.h"
#include "station.h"
#include "statusbar.h"
#include "tickcheckbox.h"
#include "toollocator.h"
#include "toolparams.h"
#include "tvacomm.h"
#include "windowplacement.h"
#include "writeplan.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {

const QUrl makerAddress(QStringLiteral("https://www.maraveth.example/"));

// Designed client area and control places, in pixels at 96 dpi.
const QSize designedClientSize(251, 150);
const int designedStatusBarHeight = 19;

// Puts a control at its designed place, wider where its text needs more room. Returns how far it
// reaches past its designed right edge.
int place(QWidget *control, const QRect &designed)
{
    const int width = qMax(designed.width(), control->sizeHint().width());
    control->setGeometry(designed.x(), designed.y(), width, designed.height());
    return width - designed.width();
}

void refuse(QDropEvent *event)
{
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
}

// Files are taken as a copy or not at all: the window only reads a file where it lies, and a
// source told that its file was moved may delete it. A drag that offers only a move is refused.
bool takeAsCopy(QDropEvent *event)
{
    if (!event->mimeData()->hasUrls() || !event->possibleActions().testFlag(Qt::CopyAction)) {
        refuse(event);
        return false;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : TForm(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                        | Qt::WindowCloseButtonHint)
    , Button1(new QPushButton(flashjob::writeCaption(), this))
    , ComboBox1(new PortComboBox(this))
    , VaComm1(new TVaComm(this))
    , StatusBar1(new StatusBar(this))
    , Button2(new QPushButton(flashjob::selectFileCaption(), this))
    , Label1(new LinkLabel(this))
    , C_show(new TickCheckBox(tr("Show me the progress in a window"), this))
    , m_launcher(flashjob::startDetached)
{
    setObjectName(QStringLiteral("Form1"));
    Button1->setObjectName(QStringLiteral("Button1"));
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    Label1->setObjectName(QStringLiteral("Label1"));
    C_show->setObjectName(QStringLiteral("C_show"));

    // The maker's credit stays whole for a screen reader, whatever the frame shows.
    setAccessibleDescription(tr("Quellart by Maraveth"));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // Set on each control: an application style sheet stops fonts from passing down to children.
    const QList<QWidget *> textControls{Button1, ComboBox1, ComboBox1->lineEdit(), Button2, Label1, C_show};
    for (QWidget *control : textControls)
        control->setFont(designFont());

    // Outside a dialog a push button ignores Enter unless it is an auto-default button.
    Button1->setAutoDefault(true);
    Button2->setAutoDefault(true);
    ComboBox1->setEditText(flashjob::portPrompt());
    C_show->setChecked(true);
    Label1->setText(makerAddress.host());
    StatusBar1->setSizeGripEnabled(true);
    setAcceptDrops(true);

    // The text field is what has the focus inside the box, so it carries the name too.
    ComboBox1->setAccessibleName(tr("Serial port"));
    ComboBox1->lineEdit()->setAccessibleName(tr("Serial port"));
    StatusBar1->setAccessibleName(tr("Firmware file"));
    Label1->setAccessibleDescription(makerAddress.toString());

    setTabOrder(Button1, ComboBox1);
    setTabOrder(ComboBox1, Button2);
    setTabOrder(Button2, C_show);
    Button1->setFocus();

    layOutControls();

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ComboBox1, &PortComboBox::entered, this, &TForm1::ComboBox1Enter);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Label1, &LinkLabel::clicked, this, &TForm1::Label1Click);
}

void TForm1::layOutControls()
{
    const int overflow = std::max({0, place(Button1, {24, 22, 75, 59}), place(ComboBox1, {105, 60, 121, 21}),
                               place(Button2, {105, 22, 122, 25}), place(C_show, {32, 87, 194, 17})});
    // The label is as wide as its text; the window grows only if that text would pass its edge.
    Label1->move(117, 112);
    Label1->adjustSize();
    const int labelOverflow = Label1->geometry().right() + 1 - designedClientSize.width();
    const QSize minimum(designedClientSize.width() + qMax(overflow, labelOverflow),
                        designedClientSize.height() - designedStatusBarHeight + statusBarHeight());
    setMinimumSize(minimum);
    resize(minimum);
    placeStatusBar();
    showFittingTitle();
}

// Taller than designed only if its font needs it: one line of text with a pixel above and below.
int TForm1::statusBarHeight() const
{
    return qMax(designedStatusBarHeight, StatusBar1->fontMetrics().height() + 2);
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeStatusBar();
    showFittingTitle();
}

// The frame of a window this narrow has room for the product's name alone: Qt's own frame under
// Wayland cut the whole title to "Quellart by Marav". Widened, the window shows it whole again.
void TForm1::showFittingTitle()
{
    setWindowTitle(frameTitle(tr("Quellart by Maraveth"), tr("Quellart", "the product's name, as the title of a narrow window"),
                              width(), QApplication::font()));
}

void TForm1::placeStatusBar()
{
    StatusBar1->setGeometry(0, height() - statusBarHeight(), width(), statusBarHeight());
}

void TForm1::Button1Click()
{
    flashjob::WriteFacts facts;
    facts.firmwarePath = StatusBar1->panelText();
    facts.firmware = flashjob::firmwareKind(facts.firmwarePath);
    facts.portText = ComboBox1->currentText();
    facts.showProgress = C_show->isChecked();
    facts.toolDirectories = flashjob::toolDirectories(QApplication::applicationDirPath());
    facts.toolPath = flashjob::locateTool(flashjob::toolName(), facts.toolDirectories, qEnvironmentVariable("PATH"));
    facts.consolePath = flashjob::consolePath(QApplication::applicationDirPath());
    // Where the frame's position cannot be known, the console is left to the window system to place.
    facts.mainWindowFrame = programPlacesWindows() ? frameGeometry() : QRect();
    if (facts.showProgress)
        facts.runtimeFolder = flashjob::runtimeFolderToProvide();
    if (const station::StationRead read = station::readStation();
        read.state == station::StationRead::State::Read && read.station.released) {
        facts.releasedPath = QString::fromStdString(read.station.released->path);
        facts.releasedSha256 = QString::fromStdString(read.station.released->sha256);
    }
    const std::unique_ptr<ScanDialog> scan(ScanDialog::forThisStation(this));
    facts.numbersFromBarcode = scan != nullptr;

    flashjob::WriteActions actions;
    actions.notify = [this](const QString &notice) { showNotice(this, notice); };
    actions.scan = [&scan] { return scan->ask(); };
    actions.start = m_launcher;
    flashjob::carryOut(flashjob::planWrite(facts), actions);
}

void TForm1::setLauncher(Launcher launcher)
{
    m_launcher = std::move(launcher);
}

void TForm1::ComboBox1Enter()
{
    GetComports();
    // Not at start-up, which stays lean: from the first time the list is wanted.
    if (!m_portEvents)
        followPorts(new ports::UdevPortEvents(this));
}

void TForm1::followPorts(ports::PortEvents *events)
{
    m_portEvents = events;
    connect(events, &ports::PortEvents::added, this, &TForm1::portAdded);
    connect(events, &ports::PortEvents::removed, this, &TForm1::portRemoved);
}

template<typename Change>
void TForm1::changeListKeepingText(Change change)
{
    const QString text = ComboBox1->currentText();
    change();
    // Filling an empty box makes its first item current, which would replace the text and make the
    // first Down skip that item. Only a text that names a listed port has a current item.
    ComboBox1->setCurrentIndex(ComboBox1->findText(text, Qt::MatchExactly));
    ComboBox1->setEditText(text);
}

void TForm1::GetComports()
{
    changeListKeepingText([this] {
        ComboBox1->clear();
        QStringList names;
        VaComm1->GetComPortNames(names);
        for (const QString &name : std::as_const(names))
            ComboBox1->addPort(name, VaComm1->PortLabel(name), VaComm1->PortToolTip(name));
    });
}

// Marked until the list is next refreshed, which lists every port in the system's order.
void TForm1::portAdded(const ports::SerialPortDetails &port)
{
    if (ComboBox1->findText(port.name, Qt::MatchExactly) >= 0)
        return;
    changeListKeepingText([this, &port] {
        ComboBox1->addPort(port.name, tr("%1 \u2014 new").arg(ports::portLabel(port)), ports::portToolTip(port));
    });
}

void TForm1::portRemoved(const ports::SerialPortDetails &port)
{
    const int index = ComboBox1->findText(port.name, Qt::MatchExactly);
    if (index >= 0)
        changeListKeepingText([this, index] { ComboBox1->removeItem(index); });
}

void TForm1::Button2Click()
{
    QWidget *focused = focusWidget();
    bool confirmed = false;
    {
        QFileDialog dialog(this);
        dialog.setObjectName(QStringLiteral("Opendialog"));
        Opendialog = &dialog;
        // Qt never moves the working directory, so the dialog itself reopens where the last file was.
        const QString lastFile = StatusBar1->panelText();
        dialog.setDirectory(lastFile.isEmpty() ? QDir::currentPath() : QFileInfo(lastFile).absolutePath());
        dialog.setOptions({});
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        const QString firmwareFilter = QStringLiteral("STM32Firmware (*.bin)");
        dialog.setNameFilter(firmwareFilter);
        dialog.selectNameFilter(firmwareFilter);
        if (!lastFile.isEmpty())
            dialog.selectFile(lastFile);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            StatusBar1->setPanelText(dialog.selectedFiles().constFirst());
            confirmed = true;
        }
    }
    if (!confirmed)
        showNotice(this, flashjob::openCancelledNotice());
    // The dialog is gone with its completer list; the window takes the keyboard back where it was.
    if (programPlacesWindows())
        activateWindow();
    if (focused && focusWidget() != focused)
        focused->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm1::Label1Click()
{
    QDesktopServices::openUrl(makerAddress);
}

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    takeAsCopy(event);
}

void TForm1::dragMoveEvent(QDragMoveEvent *event)
{
    takeAsCopy(event);
}

void TForm1::dropEvent(QDropEvent *event)
{
    if (!takeAsCopy(event))
        return;
    const flashjob::FirmwareDrop drop = flashjob::firmwareFromDrop(event->mimeData()->urls());
    if (!drop.path.isEmpty()) {
        StatusBar1->setPanelText(drop.path);
        return;
    }
    refuse(event);
    // A modal notice inside the drop would hold the file manager's drag until it is dismissed.
    QTimer::singleShot(0, this, [this, refusal = drop.refusal] { showNotice(this, refusal); });
}
