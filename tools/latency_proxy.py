#!/usr/bin/env python3
"""A TCP proxy that makes a loopback game connection look like a phone's network.

Each direction holds every chunk it reads for the delay (plus or minus a random part
of the jitter) before passing it on; bytes keep their order, as on one TCP stream, so a
late chunk holds back those behind it. Optional: chunks written one byte at a time (a
reader must join a frame from many pieces), and a cut of the connection in the middle of
a frame from the server (length header and a part of the payload sent, then both sides
closed).

    tools/latency_proxy.py --listen 7051 --to 127.0.0.1:7041 --delay 300 --jitter 100
    tools/latency_proxy.py --listen 7051 --to 127.0.0.1:7041 --pieces --cut-after 20

Runs until killed; one line on stderr once it listens, and one per connection opened,
cut or closed.
"""
import argparse
import asyncio
import random
import struct
import sys
import time

HEADER = 4  # a frame: 32-bit little-endian payload length, then the payload


class FrameTracker:
    """Follows the frame boundaries of a stream, so a cut can land inside a payload."""

    def __init__(self):
        self.header = b""
        self.left = 0  # payload bytes of the current frame still to come

    def feed(self, byte):
        if self.left > 0:
            self.left -= 1
            return
        self.header += bytes([byte])
        if len(self.header) == HEADER:
            self.left = struct.unpack("<I", self.header)[0]
            self.header = b""


class Direction:
    """One way of a connection: a reader that stamps chunks and a writer that waits."""

    def __init__(self, args, reader, writer, rng):
        self.args, self.reader, self.writer, self.rng = args, reader, writer, rng
        self.queue = asyncio.Queue()
        self.last_release = 0.0

    def release_time(self):
        spread = self.rng.uniform(-self.args.jitter, self.args.jitter) if self.args.jitter else 0.0
        at = time.monotonic() + max(0.0, self.args.delay + spread) / 1000.0
        # One stream: a chunk never overtakes the one read before it.
        self.last_release = max(self.last_release, at)
        return self.last_release

    async def read(self):
        try:
            while True:
                data = await self.reader.read(65536)
                if not data:
                    break
                await self.queue.put((self.release_time(), data))
        except (ConnectionError, OSError):
            pass
        await self.queue.put((self.release_time(), None))

    async def write(self, cut=None):
        """Passes chunks on at their time; `cut` (a Future) asks for a cut mid-frame."""
        frames = FrameTracker()
        try:
            while True:
                at, data = await self.queue.get()
                wait = at - time.monotonic()
                if wait > 0:
                    await asyncio.sleep(wait)
                if data is None:
                    return "closed"
                step = 1 if self.args.pieces or (cut and cut.done()) else len(data)
                for i in range(0, len(data), step):
                    piece = data[i:i + step]
                    if cut and cut.done():
                        for byte in piece:
                            self.writer.write(bytes([byte]))
                            was_payload = frames.left > 0
                            frames.feed(byte)
                            if was_payload and frames.left > 0:
                                await self.writer.drain()
                                return "cut"
                        continue
                    for byte in piece:
                        frames.feed(byte)
                    self.writer.write(piece)
                    await self.writer.drain()
        except (ConnectionError, OSError):
            return "closed"


async def serve(args, rng, cuts_left):
    upstream_host, upstream_port = args.to.rsplit(":", 1)

    async def handle(client_reader, client_writer):
        peer = client_writer.get_extra_info("peername")
        try:
            server_reader, server_writer = await asyncio.open_connection(upstream_host, int(upstream_port))
        except OSError as e:
            print(f"latency_proxy: {peer}: upstream {args.to} refused ({e})", file=sys.stderr, flush=True)
            client_writer.close()
            return
        print(f"latency_proxy: {peer}: open", file=sys.stderr, flush=True)
        up = Direction(args, client_reader, server_writer, rng)
        down = Direction(args, server_reader, client_writer, rng)
        cut = None
        if args.cut_after is not None and cuts_left[0] > 0:
            cuts_left[0] -= 1
            cut = asyncio.get_running_loop().create_future()
            asyncio.get_running_loop().call_later(args.cut_after, lambda: cut.done() or cut.set_result(True))
        tasks = [asyncio.ensure_future(t) for t in (up.read(), down.read(), up.write(), down.write(cut))]
        done, _ = await asyncio.wait(tasks[2:], return_when=asyncio.FIRST_COMPLETED)
        how = "cut mid-frame" if any(t.result() == "cut" for t in done) else "closed"
        for t in tasks:
            t.cancel()
        for w in (client_writer, server_writer):
            w.close()
        print(f"latency_proxy: {peer}: {how}", file=sys.stderr, flush=True)

    server = await asyncio.start_server(handle, "127.0.0.1", args.listen)
    print(f"latency_proxy: listening on {args.listen}", file=sys.stderr, flush=True)
    async with server:
        await server.serve_forever()


def main():
    p = argparse.ArgumentParser(description="Delays, splits and cuts a TCP connection.")
    p.add_argument("--listen", type=int, required=True, help="the port to listen on (loopback)")
    p.add_argument("--to", required=True, help="HOST:PORT of the server")
    p.add_argument("--delay", type=float, default=0, help="milliseconds each way")
    p.add_argument("--jitter", type=float, default=0, help="up to this many milliseconds more or less")
    p.add_argument("--pieces", action="store_true", help="write one byte at a time")
    p.add_argument("--cut-after", type=float, help="cut a connection mid-frame this many seconds after it opened")
    p.add_argument("--cuts", type=int, default=1, help="how many connections --cut-after cuts (default 1)")
    p.add_argument("--seed", type=int, default=1, help="seed of the jitter")
    args = p.parse_args()
    if args.delay < 0 or args.jitter < 0 or ":" not in args.to:
        p.error("--delay and --jitter take milliseconds of 0 or more, --to HOST:PORT")
    try:
        asyncio.run(serve(args, random.Random(args.seed), [args.cuts]))
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
