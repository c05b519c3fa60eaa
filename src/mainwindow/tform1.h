#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QPushButton;
class LinkLabel;
class PortComboBox;
class StatusBar;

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
    StatusBar *StatusBar1;
    QPushButton *Button2;
    LinkLabel *Label1;
    QCheckBox *C_show;

    void Button1Click();
    void Label1Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOutControls();
    void placeStatusBar();

    const QString m_startupDirectory;
};
