// raise-console RUNTIME-FOLDER PORT: asks the console of the port to come forward, as the line view
// does, for the tests under X; exit status 0 when it was told, 1 when no console took the request.

#include "raiseconsole.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s RUNTIME-FOLDER PORT\n", argv[0]);
        return 2;
    }
    return consolereach::raiseConsole(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
