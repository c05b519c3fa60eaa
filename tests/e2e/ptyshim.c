/*
 * LD_PRELOAD library that lets stm32flash drive a pseudo-terminal as if it were a serial port.
 *
 * A Linux pty keeps 8 data bits without parity whatever is asked, but stm32flash sets 8E1 and
 * reads the settings back to check them; so the settings asked for a pty are remembered per
 * descriptor and returned by tcgetattr. A pty has no modem-control lines either; so RTS and DTR
 * are kept per descriptor (both low at open) and every change is appended as a line "RTS 1",
 * "DTR 0", ... to the file or FIFO named by QUELLART_SIM_MODEM_PIPE.
 *
 * stm32flash imports tcsetattr, tcgetattr and ioctl (TIOCMGET/TIOCMSET/TIOCMBIS/TIOCMBIC), and
 * those are what is interposed here. Other descriptors pass through untouched. Not thread-safe:
 * the tool is single-threaded.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

/* Device majors of Unix98 pty slaves (/dev/pts/N). */
enum { PTY_SLAVE_MAJOR_FIRST = 136, PTY_SLAVE_MAJOR_LAST = 143, MAX_DESCRIPTORS = 1024 };

struct pty_state {
    dev_t device; /* the pty this entry belongs to; 0 for none, so a reused descriptor starts afresh */
    bool has_termios;
    struct termios termios;
    int modem_lines;
};

static struct pty_state states[MAX_DESCRIPTORS];

/* The state of fd if it is a pty slave; NULL otherwise. */
static struct pty_state *pty_state(int fd)
{
    struct stat st;
    if (fd < 0 || fd >= MAX_DESCRIPTORS || fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)
        || major(st.st_rdev) < PTY_SLAVE_MAJOR_FIRST || major(st.st_rdev) > PTY_SLAVE_MAJOR_LAST)
        return NULL;
    struct pty_state *state = &states[fd];
    if (state->device != st.st_rdev) {
        memset(state, 0, sizeof *state);
        state->device = st.st_rdev;
    }
    return state;
}

static void *real_function(const char *name)
{
    void *function = dlsym(RTLD_NEXT, name);
    if (!function) {
        fprintf(stderr, "ptyshim: %s not found\n", name);
        abort();
    }
    return function;
}

static void report(const char *line, const char *path)
{
    int fd = open(path, O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        fprintf(stderr, "ptyshim: cannot report to %s: %s\n", path, strerror(errno));
        return;
    }
    if (write(fd, line, strlen(line)) < 0)
        fprintf(stderr, "ptyshim: cannot report to %s: %s\n", path, strerror(errno));
    close(fd);
}

static void set_modem_lines(struct pty_state *state, int lines)
{
    static const struct {
        int bit;
        const char *name;
    } reported[] = {{TIOCM_RTS, "RTS"}, {TIOCM_DTR, "DTR"}};
    const char *path = getenv("QUELLART_SIM_MODEM_PIPE");
    for (size_t i = 0; i < sizeof reported / sizeof reported[0]; ++i) {
        bool level = lines & reported[i].bit;
        if (level == (bool)(state->modem_lines & reported[i].bit) || !path)
            continue;
        char line[16];
        snprintf(line, sizeof line, "%s %d\n", reported[i].name, level);
        report(line, path);
    }
    state->modem_lines = lines;
}

int tcsetattr(int fd, int actions, const struct termios *termios)
{
    static int (*real_tcsetattr)(int, int, const struct termios *);
    if (!real_tcsetattr)
        real_tcsetattr = real_function("tcsetattr");
    int result = real_tcsetattr(fd, actions, termios);
    struct pty_state *state = result == 0 ? pty_state(fd) : NULL;
    if (state) {
        state->termios = *termios;
        state->has_termios = true;
    }
    return result;
}

int tcgetattr(int fd, struct termios *termios)
{
    static int (*real_tcgetattr)(int, struct termios *);
    if (!real_tcgetattr)
        real_tcgetattr = real_function("tcgetattr");
    struct pty_state *state = pty_state(fd);
    if (state && state->has_termios) {
        *termios = state->termios;
        return 0;
    }
    return real_tcgetattr(fd, termios);
}

int ioctl(int fd, unsigned long request, ...)
{
    static int (*real_ioctl)(int, unsigned long, void *);
    if (!real_ioctl)
        real_ioctl = real_function("ioctl");
    va_list arguments;
    va_start(arguments, request);
    void *argument = va_arg(arguments, void *);
    va_end(arguments);

    bool modem_request = request == TIOCMGET || request == TIOCMSET || request == TIOCMBIS
                         || request == TIOCMBIC;
    struct pty_state *state = modem_request ? pty_state(fd) : NULL;
    if (!state)
        return real_ioctl(fd, request, argument);

    int *lines = argument;
    switch (request) {
    case TIOCMGET:
        *lines = state->modem_lines;
        break;
    case TIOCMSET:
        set_modem_lines(state, *lines);
        break;
    case TIOCMBIS:
        set_modem_lines(state, state->modem_lines | *lines);
        break;
    case TIOCMBIC:
        set_modem_lines(state, state->modem_lines & ~*lines);
        break;
    }
    return 0;
}
