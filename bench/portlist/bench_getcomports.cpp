// Median time of one port-list refresh on this machine's ports (and of the port scan within it),
// against a bare scan of /sys/class/tty (read the folder, resolve each entry's link), interleaved.
// Usage: bench_getcomports [ROUNDS]   (runs on the offscreen platform; needs no display)

#include "portcombobox.h"
#include "serialportscan.h"
#include "tform1.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <unistd.h>
#include <vector>

namespace {

int bareSysfsScan()
{
    int entries = 0;
    DIR *folder = opendir("/sys/class/tty");
    if (!folder)
        return 0;
    char target[4096];
    while (dirent *entry = readdir(folder)) {
        const std::string path = std::string("/sys/class/tty/") + entry->d_name;
        if (readlink(path.c_str(), target, sizeof target) > 0)
            ++entries;
    }
    closedir(folder);
    return entries;
}

double median(std::vector<qint64> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2] / 1000.0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 2000;
    TForm1 form;
    std::vector<qint64> refresh, bare, scan;
    int ttyEntries = 0;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        form.GetComports();
        refresh.push_back(timer.nsecsElapsed());
        timer.start();
        const QList<ports::SerialPortDetails> ports = scanSerialPorts();
        scan.push_back(timer.nsecsElapsed());
        timer.start();
        ttyEntries = bareSysfsScan();
        bare.push_back(timer.nsecsElapsed());
    }
    std::printf("ports listed: %d (%d tty entries)\n", int(form.ComboBox1->count()), ttyEntries);
    std::printf("GetComports   median %8.1f us\n", median(refresh));
    std::printf("  of it, scan median %8.1f us\n", median(scan));
    std::printf("bare scan     median %8.1f us\n", median(bare));
    std::printf("ratio         %8.2f   (target: at most 1 ms and at most 2)\n", median(refresh) / median(bare));
    return 0;
}
