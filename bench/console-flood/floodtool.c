/* Floods its output, as a tool gone wrong might. Usage: floodtool mixed|plain [MEGABYTES]
 *   mixed: what stm32flash prints while writing many images, progress lines rewritten by carriage
 *          returns and flushed one by one as the tool does, with a 10 kB line and bytes that are not
 *          UTF-8 after each image (20 MB unless told);
 *   plain: the letter x and nothing else, no line end at all, in 64 KiB writes (1000 MB unless told). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { imageSize = 64 * 1024, blockSize = 256, longLineLength = 10 * 1024, plainChunk = 64 * 1024 };

static int mixed(long total)
{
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

static int plain(long total)
{
    static char chunk[plainChunk];
    memset(chunk, 'x', sizeof chunk);
    for (long written = 0; written < total;) {
        const long size = total - written < plainChunk ? total - written : plainChunk;
        const ssize_t done = write(STDOUT_FILENO, chunk, (size_t)size);
        if (done <= 0)
            return 1;
        written += done;
    }
    return 0;
}

int main(int argc, char *argv[])
{
    const int isPlain = argc > 1 && strcmp(argv[1], "plain") == 0;
    const long megabytes = argc > 2 ? atol(argv[2]) : isPlain ? 1000 : 20;
    const long total = megabytes * 1000L * 1000L;
    return isPlain ? plain(total) : mixed(total);
}
