/* Stands in for stm32flash writing many images: about 20 MB of what it prints, progress lines
 * rewritten by carriage returns and flushed one by one as the tool does, with a 10 kB line and
 * bytes that are not UTF-8 after each image. Usage: floodtool [MEGABYTES] */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { imageSize = 64 * 1024, blockSize = 256, longLineLength = 10 * 1024 };

int main(int argc, char *argv[])
{
    const long total = (argc > 1 ? atol(argv[1]) : 20) * 1000L * 1000L;
    static char longLine[longLineLength + 1];
    for (int i = 0; i < longLineLength; ++i)
        longLine[i] = "0123456789abcdef"[i % 16];
    long written = printf("stm32flash 0.7\n\nhttp://stm32flash.sourceforge.net/\n\n"
                          "Using Parser : Raw BINARY\nSize         : %d\n"
                          "Interface serial_posix: 57600 8E1\n",
                          imageSize);
    for (int image = 0; written < total; ++image) {
        written += printf("Write to memory\nErasing memory\n");
        for (unsigned address = 0; address < imageSize && written < total; address += blockSize) {
            written += printf("\rWrote and verified address 0x%08x (%.2f%%) ", 0x08000000u + address + blockSize,
                              100.0 * (address + blockSize) / imageSize);
            fflush(stdout);
        }
        written += printf("Done.\n\n");
        written += printf("Image %d: %s\n", image, longLine);
        written += printf("Port answered \xff\xfe\xc0 and \xe2\x82 instead of an ACK\n");
        fflush(stdout);
    }
    return 0;
}
