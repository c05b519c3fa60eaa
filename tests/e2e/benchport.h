#pragma once

#include <QString>

class SimulatedChip;

// The bench's one port, where each next board is plugged in: a link that is moved from one
// simulated chip to the next. Like the chips' own ports, it begins with /dev/tty, where stm32flash
// looks for serial ports. The link goes with the object.
class BenchPort
{
public:
    BenchPort();
    ~BenchPort();
    BenchPort(const BenchPort &) = delete;
    BenchPort &operator=(const BenchPort &) = delete;

    QString path() const { return m_path; }
    bool plugIn(const SimulatedChip &chip);

private:
    QString m_path;
};
