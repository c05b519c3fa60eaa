#pragma once

#include "launchrequest.h"
#include "tform.h"

#include <QPointer>
#include <QString>

#include <functional>

class QCheckBox;
class QFileDialog;
class QPushButton;
class LinkLabel;
class PortComboBox;
class StatusBar;
class TVaComm;

namespace ports {
class PortEvents;
struct SerialPortDetails;
}

// Quellart's main window; the consoles that show the tool's runs are processes of their own. Its
// controls are the program's whole working state: the firmware path in the status bar, the port
// text in the port box, the progress choice in the check box.
class TForm1 : public TForm
{
    Q_OBJECT
public:
    using Launcher = std::function<bool(const flashjob::LaunchRequest &request, QString *reason)>;

    explicit TForm1(QWidget *parent = nullptr);

    QPushButton *Button1;
    PortComboBox *ComboBox1;
    TVaComm *VaComm1;
    // Exists only while Select File shows it: a dialog made for each use leaves nothing behind, not
    // even its name completer's list, and costs start-up nothing.
    QPointer<QFileDialog> Opendialog;
    StatusBar *StatusBar1;
    QPushButton *Button2;
    LinkLabel *Label1;
    QCheckBox *C_show;

    void Button1Click();
    void ComboBox1Enter();
    void Button2Click();
    void Label1Click();

    // Rebuilds the port box's list from the machine's ports; its text stays as it is.
    void GetComports();

    // Starts what a Write launches; detached processes unless replaced.
    void setLauncher(Launcher launcher);
    // Where the port list learns of ports that come and go; the machine's own (libudev) unless
    // given before the box is first entered.
    void followPorts(ports::PortEvents *events);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void layOutControls();
    void placeStatusBar();
    void showFittingTitle();
    int statusBarHeight() const;
    void portAdded(const ports::SerialPortDetails &port);
    void portRemoved(const ports::SerialPortDetails &port);
    // Changes the list without changing the text: what the user typed or chose stays.
    template<typename Change>
    void changeListKeepingText(Change change);

    Launcher m_launcher;
    ports::PortEvents *m_portEvents = nullptr;
};
