#pragma once

#include <QObject>

#include <memory>

class QWidget;

namespace lineoutbox {
class LineFolder;
class Presence;
} // namespace lineoutbox

// The main window's part in the line of benches, once it shows: on a station whose station file
// names a broker, its presence (the station is online while Quellart is open) and the line's sender
// started, so that results earlier runs left waiting go at once. A station file that is refused is
// said once, in a notice, and otherwise changes nothing.
class StationLink : public QObject
{
    Q_OBJECT
public:
    explicit StationLink(QWidget *window);
    ~StationLink() override;

private:
    void look();

    QWidget *m_window;
    std::unique_ptr<lineoutbox::LineFolder> m_folder;
    std::unique_ptr<lineoutbox::Presence> m_presence;
};
