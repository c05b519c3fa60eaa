#!/usr/bin/env python3
"""A simulated STM32 system bootloader that speaks the USART protocol of AN3155 on a pseudo-terminal.

The chip sits on the master side of a pty whose slave is reachable through a symlink
(--port-link, /dev/ttyQuellartSim<pid> by default), because some stm32flash versions accept only
/dev/tty* names. Once ready it prints "port <symlink>" on stdout.

The LD_PRELOAD library libquellart_ptyshim.so appends "RTS 1", "DTR 0", ... to the FIFO given with
--modem-pipe whenever the tool changes a modem line; the chip copies these into --modem-log and
adds "SYNC" when the first 0x7F after a reset arrives, so a test can see the entry sequence, and
"GO" when it leaves the bootloader. RTS going from high to low releases the chip from reset, as
with the usual RTS-to-NRST wiring.

The flash is written to --flash-dump on SIGTERM, and whenever a line "dump" arrives on stdin,
which is answered with "dumped" on stdout.
"""

import argparse
import os
import select
import signal
import sys
import time
import tty

ACK = 0x79
NACK = 0x1F
AUTOBAUD = 0x7F
FLASH_BASE = 0x08000000
BOOTLOADER_VERSION = 0x22

# STM32F10xxx medium density, with flash and page size as stm32flash's device table has them.
PRODUCT_ID = 0x410
FLASH_SIZE = 128 * 1024
PAGE_SIZE = 1024

CMD_GET = 0x00
CMD_GET_VERSION = 0x01
CMD_GET_ID = 0x02
CMD_READ = 0x11
CMD_GO = 0x21
CMD_WRITE = 0x31
CMD_ERASE = 0x43
CMD_EXTENDED_ERASE = 0x44
CMD_READOUT_UNPROTECT = 0x92

# A device ID that stm32flash's device table does not list, as a chip newer than the tool has.
UNKNOWN_PRODUCT_ID = 0x4FF
# The write command that a flaky line loses, counted from 1.
LOST_WRITE = 20

MASS_ERASE = 0xFFFF

# A UART frame in 8E1: start bit, 8 data bits, parity, stop bit.
BITS_PER_BYTE = 11


class Reset(Exception):
    """The chip went through reset: whatever command was under way is dropped."""


def xor(data):
    result = 0
    for byte in data:
        result ^= byte
    return result


class LineReader:
    """Whole lines from a descriptor that may deliver them in pieces."""

    def __init__(self, fd):
        self.fd = fd
        self.pending = b""

    def lines(self):
        """The complete lines read so far; None once the writer has closed."""
        try:
            data = os.read(self.fd, 4096)
        except BlockingIOError:
            return []
        if not data:
            return None
        *lines, self.pending = (self.pending + data).split(b"\n")
        return [line.decode() for line in lines]


class Chip:
    def __init__(self, args, master, modem_pipe, modem_log):
        self.args = args
        self.master = master
        self.modem_pipe = LineReader(modem_pipe)
        self.control = LineReader(sys.stdin.fileno())
        self.modem_log = modem_log
        self.in_reset = False
        self.line_free_at = 0.0
        self.flash = bytearray(b"\xff" * args.flash_size)
        self.commands = bytes([CMD_GET, CMD_GET_VERSION, CMD_GET_ID, CMD_READ, CMD_GO, CMD_WRITE,
                               CMD_EXTENDED_ERASE if args.extended_erase else CMD_ERASE, CMD_READOUT_UNPROTECT])
        # Read protection holds across resets and runs of the tool, until it is removed.
        self.read_protected = args.behaviour == "read-protected"
        self.writes = 0

    # Input: bytes from the tool, with modem reports and control lines handled in between.

    def read(self, count):
        data = b""
        while len(data) < count:
            ready, _, _ = select.select([self.master, self.modem_pipe.fd, self.control.fd], [], [])
            # Modem reports go first, ready or not: the tool made them before writing the bytes that
            # follow them, but select may have looked at the pipe before they arrived.
            self.take_modem_reports()
            if self.control.fd in ready:
                self.take_control_lines()
            if self.master in ready:
                chunk = os.read(self.master, count - len(data))
                if not self.in_reset:
                    self.pace(len(chunk))
                    data += chunk
        return data

    def read_byte(self):
        return self.read(1)[0]

    def take_modem_reports(self):
        released = False
        for line in self.modem_pipe.lines():
            self.log(line)
            name, _, level = line.partition(" ")
            if name == "RTS":
                released = released or (self.in_reset and level == "0")
                self.in_reset = level == "1"
        if released:
            raise Reset()

    def take_control_lines(self):
        lines = self.control.lines()
        if lines is None:
            raise SystemExit(0)
        for line in lines:
            if line.strip() == "dump":
                self.dump()
                print("dumped", flush=True)

    def log(self, line):
        os.write(self.modem_log, (line + "\n").encode())

    def dump(self):
        with open(self.args.flash_dump, "wb") as dump:
            dump.write(self.flash)

    def send(self, *data):
        if self.args.behaviour != "silent":
            self.pace(len(data))
            os.write(self.master, bytes(data))

    def pace(self, count):
        """With --baud, takes as long as count bytes need on the wire; the protocol is half duplex,
        so one line serves both directions."""
        if not self.args.baud:
            return
        self.line_free_at = max(time.monotonic(), self.line_free_at) + count * BITS_PER_BYTE / self.args.baud
        time.sleep(max(0.0, self.line_free_at - time.monotonic()))

    # Protocol.

    def run(self):
        while True:
            try:
                self.wait_for_autobaud()
                while True:
                    self.command()
            except Reset:
                continue

    def wait_for_autobaud(self):
        while self.read_byte() != AUTOBAUD:
            pass
        self.log("SYNC")
        self.send(ACK)

    def command(self):
        code, complement = self.read(2)
        if code ^ complement != 0xFF or code not in self.commands:
            self.send(NACK)
            return
        if code in (CMD_ERASE, CMD_EXTENDED_ERASE) and self.args.behaviour == "refuse-erase":
            self.send(NACK)
            return
        if code in (CMD_READ, CMD_WRITE, CMD_ERASE, CMD_EXTENDED_ERASE, CMD_GO) and self.read_protected:
            self.send(NACK)
            return
        if code == CMD_WRITE:
            self.writes += 1
            if self.writes == LOST_WRITE and self.args.behaviour == "nack-mid-write":
                self.send(NACK)
                return
            if self.writes == LOST_WRITE and self.args.behaviour == "falls-silent-mid-write":
                # The line is gone: nothing more reaches the tool, whatever it sends.
                self.args.behaviour = "silent"
                return
        self.send(ACK)
        {
            CMD_GET: self.get,
            CMD_GET_VERSION: self.get_version,
            CMD_GET_ID: self.get_id,
            CMD_READ: self.read_memory,
            CMD_GO: self.go,
            CMD_WRITE: self.write_memory,
            CMD_ERASE: self.erase,
            CMD_EXTENDED_ERASE: self.extended_erase,
            CMD_READOUT_UNPROTECT: self.readout_unprotect,
        }[code]()

    def get(self):
        self.send(len(self.commands), BOOTLOADER_VERSION, *self.commands, ACK)

    def get_version(self):
        self.send(BOOTLOADER_VERSION, 0x00, 0x00, ACK)

    def get_id(self):
        product = UNKNOWN_PRODUCT_ID if self.args.behaviour == "unknown-id" else PRODUCT_ID
        self.send(0x01, product >> 8, product & 0xFF, ACK)

    def receive_address(self):
        """The address and its checksum; the flash offset once acknowledged, None after a NACK."""
        data = self.read(5)
        offset = int.from_bytes(data[:4], "big") - FLASH_BASE
        if xor(data) != 0 or not 0 <= offset < len(self.flash):
            self.send(NACK)
            return None
        self.send(ACK)
        return offset

    def in_flash(self, offset, length):
        return offset + length <= len(self.flash)

    def read_memory(self):
        offset = self.receive_address()
        if offset is None:
            return
        count, complement = self.read(2)
        if count ^ complement != 0xFF or not self.in_flash(offset, count + 1):
            self.send(NACK)
            return
        self.send(ACK, *self.flash[offset:offset + count + 1])

    def write_memory(self):
        offset = self.receive_address()
        if offset is None:
            return
        count = self.read_byte()
        data = self.read(count + 1)
        if xor(data) ^ count != self.read_byte() or not self.in_flash(offset, len(data)):
            self.send(NACK)
            return
        # Programming only clears bits: a page that was not erased first does not read back as written.
        for index, byte in enumerate(data):
            self.flash[offset + index] &= byte
        self.send(ACK)

    def all_pages(self):
        return range(len(self.flash) // PAGE_SIZE)

    def erase_pages(self, pages):
        """Erases the pages and acknowledges; NACK instead for None (a bad request) or a page beyond the flash."""
        if pages is None or any(page not in self.all_pages() for page in pages):
            self.send(NACK)
            return
        self.log("ERASE")
        for page in pages:
            start = page * PAGE_SIZE
            self.flash[start:start + PAGE_SIZE] = b"\xff" * PAGE_SIZE
        self.send(ACK)

    def erase(self):
        count = self.read_byte()
        if count == 0xFF:
            pages = self.all_pages() if self.read_byte() == 0x00 else None
        else:
            pages = self.read(count + 1)
            if xor(pages) ^ count != self.read_byte():
                pages = None
        self.erase_pages(pages)

    def extended_erase(self):
        head = self.read(2)
        value = int.from_bytes(head, "big")
        if value >= 0xFFF0:
            # Of the special codes only mass erase exists on a single-bank chip.
            pages = self.all_pages() if value == MASS_ERASE and self.read_byte() == xor(head) else None
        else:
            data = self.read(2 * (value + 1))
            pages = [int.from_bytes(data[i:i + 2], "big") for i in range(0, len(data), 2)]
            if xor(head + data) != self.read_byte():
                pages = None
        self.erase_pages(pages)

    def readout_unprotect(self):
        """Mass-erases the flash, lifts read protection and resets, as the chip does."""
        self.flash[:] = b"\xff" * len(self.flash)
        self.read_protected = False
        self.log("UNPROTECT")
        self.send(ACK)
        raise Reset()

    def go(self):
        if self.receive_address() is None:
            return
        self.log("GO")
        # The application runs now and the bootloader answers nothing until the next reset.
        while True:
            self.read_byte()


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port-link", default="/dev/ttyQuellartSim%d" % os.getpid(),
                        help="symlink to the pty to create, and to remove at the end")
    parser.add_argument("--modem-pipe", required=True, help="FIFO to create for the preload library's reports")
    parser.add_argument("--modem-log", required=True, help="file that receives modem changes and SYNC markers")
    parser.add_argument("--flash-dump", required=True, help="file the flash is written to")
    parser.add_argument("--flash-size", type=int, default=FLASH_SIZE,
                        help="bytes of flash, a multiple of the 1 KiB page (default: 128 KiB, as the product ID has)")
    parser.add_argument("--extended-erase", action="store_true", help="offer Extended Erase (0x44) instead of Erase (0x43)")
    parser.add_argument("--baud", type=int, default=0,
                        help="pace the bytes both ways as a UART at this rate in 8E1 would (default: no pacing)")
    parser.add_argument("--behaviour", default="normal",
                        choices=["normal", "silent", "refuse-erase", "read-protected", "unknown-id", "nack-mid-write",
                                 "falls-silent-mid-write"],
                        help="silent: never answers; refuse-erase: NACKs erase as a read-protected chip does; "
                             "read-protected: NACKs read, write, erase and go until Readout Unprotect (0x92); "
                             "unknown-id: a device ID stm32flash does not know; nack-mid-write: NACKs one write "
                             "command; falls-silent-mid-write: answers nothing from one write command on")
    return parser.parse_args()


def main():
    args = parse_arguments()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    master, slave = os.openpty()
    # The chip keeps the slave open so the master never sees a hangup between two runs of the tool,
    # and makes it raw so nothing it sends is echoed back before the tool sets its own mode.
    tty.setraw(slave)
    os.mkfifo(args.modem_pipe)
    # Opened read-write so the FIFO never reports end of file while no tool has it open.
    modem_pipe = os.open(args.modem_pipe, os.O_RDWR | os.O_NONBLOCK)
    modem_log = os.open(args.modem_log, os.O_WRONLY | os.O_CREAT | os.O_TRUNC | os.O_APPEND, 0o644)
    chip = Chip(args, master, modem_pipe, modem_log)
    os.symlink(os.ttyname(slave), args.port_link)
    try:
        print("port", args.port_link, flush=True)
        chip.run()
    finally:
        chip.dump()
        os.unlink(args.port_link)


if __name__ == "__main__":
    main()
