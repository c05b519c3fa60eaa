#pragma once

#include "portlive.h"

#include <QHash>
#include <QSet>
#include <QTableWidget>

// Every port of the line in a row of its own: its station, its path, and what it does now (idle,
// writing with its percentage, or the last run's verdict). A row of this station's own has a button
// that asks for that port's console; another station's consoles are on another PC. The table itself
// starts nothing.
class PortsTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit PortsTable(const QString &station, QWidget *parent = nullptr);

    void showPort(const PortLive &port);
    void showStation(const QString &station, bool online);
    // The row of the port, or -1.
    int rowOf(const QString &station, const QString &port) const;
    // Rows that fit without scrolling at the least: 24 boards written from one PC.
    static constexpr int rowsShownAtLeast = 24;
    QSize sizeHint() const override;
    enum ColumnIndex { StationColumn, PortColumn, StateColumn, ConsoleColumn };

signals:
    // The hook that brings the console of a station's port to the front.
    void consoleWanted(const QString &station, const QString &port);

private:
    QString stateText(const PortLive &port) const;
    void addRow(const QString &station, const QString &port);

    const QString m_station; // this station's name
    QHash<QString, PortLive> m_ports; // by station and port
    QSet<QString> m_offline;
};
