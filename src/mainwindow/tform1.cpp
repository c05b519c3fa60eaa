#include "tform1.h"

#include "designfont.h"
#include "firmwarefile.h"
#include "launchrequest.h"
#include "linklabel.h"
#include "notice.h"
#include "notices.h"
#include "portcombobox.h"
#include "statusbar.h"
#include "toollocator.h"
#include "toolparams.h"
#include "tvacomm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

QString ToolExe;
QString ToolParams;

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

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
    , Button1(new QPushButton(QStringLiteral("Write STM"), this))
    , ComboBox1(new PortComboBox(this))
    , VaComm1(new TVaComm(this))
    , StatusBar1(new StatusBar(this))
    , Button2(new QPushButton(QStringLiteral("Select File"), this))
    , Label1(new LinkLabel(this))
    , C_show(new QCheckBox(QStringLiteral("Show me the progress in a window"), this))
    , m_startupDirectory(QDir::currentPath())
{
    setObjectName(QStringLiteral("Form1"));
    Button1->setObjectName(QStringLiteral("Button1"));
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    Label1->setObjectName(QStringLiteral("Label1"));
    C_show->setObjectName(QStringLiteral("C_show"));

    setWindowTitle(QStringLiteral("Quellart by Maraveth"));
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
}

void TForm1::placeStatusBar()
{
    StatusBar1->setGeometry(0, height() - statusBarHeight(), width(), statusBarHeight());
}

void TForm1::Button1Click()
{
    const bool showProgress = C_show->isChecked();
    const QString firmwarePath = StatusBar1->panelText();
    const QString portText = ComboBox1->currentText();
    const QStringList toolDirectories =
        flashjob::toolDirectories(m_startupDirectory, QApplication::applicationDirPath());
    ToolExe = flashjob::locateTool(flashjob::toolFileName(), toolDirectories, qEnvironmentVariable("PATH"));
    ToolParams = flashjob::composeToolParams(firmwarePath, portText);

    // Nothing would be programmed, so there is nothing to power-cycle for either.
    if (flashjob::isEmptyFirmwareFile(firmwarePath)) {
        showNotice(this, flashjob::emptyFirmwareNotice(firmwarePath));
        return;
    }
    showNotice(this, flashjob::powerCycleNotice(showProgress));

    if (ToolExe.isEmpty()) {
        showNotice(this, flashjob::toolNotFoundNotice(flashjob::toolName(), toolDirectories));
        return;
    }
    // The console opens beside this window rather than over it; it learns where this window is from
    // the environment it inherits.
    const QRect frame = frameGeometry();
    qputenv("QUELLART_MAIN_WINDOW_FRAME",
            QStringLiteral("%1,%2,%3,%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()).toLatin1());
    const QString consolePath = QDir(QApplication::applicationDirPath()).filePath(flashjob::consoleFileName());
    const flashjob::LaunchRequest request =
        flashjob::toolLaunch(showProgress, ToolExe, flashjob::toolArguments(firmwarePath, portText), consolePath);
    QString reason;
    if (!flashjob::startDetached(request, &reason))
        showNotice(this, flashjob::processNotStartedNotice(request.program, reason));
}

void TForm1::ComboBox1Enter()
{
    GetComports();
}

void TForm1::GetComports()
{
    // Filling an empty box makes its first item current, which would replace the text.
    const QString text = ComboBox1->currentText();
    ComboBox1->clear();
    QStringList names;
    VaComm1->GetComPortNames(names);
    for (const QString &name : std::as_const(names)) {
        ComboBox1->addItem(name);
        ComboBox1->setItemData(ComboBox1->count() - 1, VaComm1->PortToolTip(name), Qt::ToolTipRole);
    }
    ComboBox1->setEditText(text);
}

void TForm1::Button2Click()
{
    if (!Opendialog) {
        Opendialog = new QFileDialog(this);
        Opendialog->setObjectName(QStringLiteral("Opendialog"));
    }
    // Qt never moves the working directory, so the dialog itself reopens where the last file was.
    const QString lastFile = StatusBar1->panelText();
    Opendialog->setDirectory(lastFile.isEmpty() ? QDir::currentPath() : QFileInfo(lastFile).absolutePath());
    Opendialog->setOptions({});
    Opendialog->setAcceptMode(QFileDialog::AcceptOpen);
    Opendialog->setFileMode(QFileDialog::ExistingFile);
    const QString firmwareFilter = QStringLiteral("STM32Firmware (*.bin)");
    Opendialog->setNameFilter(firmwareFilter);
    Opendialog->selectNameFilter(firmwareFilter);
    if (!lastFile.isEmpty())
        Opendialog->selectFile(lastFile);

    if (Opendialog->exec() == QDialog::Accepted && !Opendialog->selectedFiles().isEmpty())
        StatusBar1->setPanelText(Opendialog->selectedFiles().constFirst());
    else
        showNotice(this, flashjob::openCancelledNotice());
}

void TForm1::Label1Click()
{
    QDesktopServices::openUrl(makerAddress);
}
