/* Stands in for stm32flash in the bench's first PATH folder: notes the moment it was started
 * (CLOCK_MONOTONIC, in nanoseconds, into $QUELLART_BENCH_EXEC_STAMP), then becomes the real tool,
 * $QUELLART_BENCH_TOOL, with the same arguments. */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char *stampPath = getenv("QUELLART_BENCH_EXEC_STAMP");
    const char *tool = getenv("QUELLART_BENCH_TOOL");
    if (!stampPath || !tool || argc < 1)
        return 127;
    FILE *stamp = fopen(stampPath, "w");
    if (stamp) {
        fprintf(stamp, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
        fclose(stamp);
    }
    argv[0] = (char *)tool;
    execv(tool, argv);
    perror(tool);
    return 127;
}
