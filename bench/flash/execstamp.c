/* Stands in for stm32flash in the bench's first PATH folder: notes the moment it was started
 * (CLOCK_MONOTONIC, in nanoseconds) and its process id, which the tool keeps, into
 * $QUELLART_BENCH_EXEC_STAMP, then becomes the real tool, $QUELLART_BENCH_TOOL, with the same
 * arguments. The note appears whole, by a rename, as the bench reads it while the tool runs. */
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
    char partPath[4096];
    if (snprintf(partPath, sizeof partPath, "%s.part", stampPath) < (int)sizeof partPath) {
        FILE *stamp = fopen(partPath, "w");
        if (stamp) {
            fprintf(stamp, "%lld %ld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec, (long)getpid());
            if (fclose(stamp) == 0)
                rename(partPath, stampPath);
        }
    }
    argv[0] = (char *)tool;
    execv(tool, argv);
    perror(tool);
    return 127;
}
