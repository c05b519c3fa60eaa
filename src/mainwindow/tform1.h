#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QFileDialog;
class QPushButton;
class LinkLabel;
class PortComboBox;
class StatusBar;
class TVaComm;

// The tool found by the latest Write and the argument line it composed.
extern QString ToolExe;
extern QString ToolParams;

// Quellart's only window. Its controls are the program's whole working state: the firmware path in
// the status bar, the port text in the port box, the progress choice in the check box.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    QPushButton *Button1;
    PortComboBox *ComboBox1;
    TVaComm *VaComm1;
    // Made on first use: building a file dialog is too slow for start-up.
    QFileDialog *Opendialog = nullptr;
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

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOutControls();
    void placeStatusBar();
    int statusBarHeight() const;

    const QString m_startupDirectory;
};
