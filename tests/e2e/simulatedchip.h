#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A simulated STM32 (ID 0x410, 128 KiB flash in 1 KiB pages, erased) in its system bootloader,
// on a pseudo-terminal, for tests that run the real stm32flash end to end. In a QtTest linked
// with quellart_simulatedchip:
//
//   SimulatedChip chip;                          // or SimulatedChip chip({Behaviour::Silent, ...})
//   QVERIFY2(chip.start(), qPrintable(chip.errorString()));
//   const auto run = chip.runTool(flashjob::toolArguments(firmware, chip.portPath()));
//   QCOMPARE(run.exitCode, 0);
//   QCOMPARE(chip.flashContents().left(image.size()), image);
//   QCOMPARE(chip.modemLog().mid(0, 3), (QStringList{"RTS 1", "RTS 0", "SYNC"}));
//
// A window under test finds the tool through PATH: with PATH set to chip.searchPath() (for
// instance qputenv("PATH", chip.searchPath().toLocal8Bit()) or in a QProcessEnvironment),
// `stm32flash` is a wrapper in chip.toolDirectory() that runs the real one with the pty library
// preloaded. The modem log lists each RTS/DTR change ("RTS 1", "RTS 0", "DTR 1", ...; both lines
// start low), "SYNC" where the first 0x7F after a reset arrived, "ERASE" where pages were erased,
// "UNPROTECT" where read protection was lifted, and "GO" where the tool started the application. RTS going high and low again resets the chip, so runs can follow each other.
//
// The simulator, its pty, the /dev/tty symlink and all files go away with the object, also when
// a test stops half-way.
class SimulatedChip
{
public:
    enum class Behaviour {
        Normal,
        Silent,      // never answers, like a chip that is not in its bootloader
        RefuseErase, // NACKs erase, as a read-protected chip does
        ReadProtected, // NACKs read, write, erase and go until read protection is removed (-k)
    };

    struct Options {
        Behaviour behaviour = Behaviour::Normal;
        bool extendedErase = false; // offers Extended Erase (0x44) instead of Erase (0x43)
        int flashSize = 0;          // bytes; 0 for the 128 KiB the chip's ID stands for
        int baud = 0;               // paces the bytes as a UART at this rate would; 0 for no pacing
    };

    struct ToolRun {
        bool finished = false; // false when the run timed out or crashed
        int exitCode = -1;
        QByteArray standardOutput;
        QByteArray standardError;
    };

    SimulatedChip();
    explicit SimulatedChip(const Options &options);
    ~SimulatedChip();
    SimulatedChip(const SimulatedChip &) = delete;
    SimulatedChip &operator=(const SimulatedChip &) = delete;

    // Starts the simulator and waits until its port can be opened; false with errorString() if not.
    bool start();
    QString errorString() const;

    QString portPath() const;
    QString toolDirectory() const;
    QString toolPath() const;
    // This process's PATH with toolDirectory() first.
    QString searchPath() const;

    // Runs the wrapped stm32flash with these arguments and waits for it, killing it after timeoutMs.
    ToolRun runTool(const QStringList &arguments, int timeoutMs = 60000) const;

    // The whole flash as it is now; empty, with errorString(), if the simulator did not answer.
    QByteArray flashContents();
    QStringList modemLog() const;

private:
    QString filePath(const QString &name) const;
    bool writeToolWrapper();
    bool readLine(const QString &expected);
    bool fail(const QString &message);
    void stop();

    Options m_options;
    QTemporaryDir m_directory;
    QProcess m_simulator;
    QString m_portPath;
    QString m_error;
};
