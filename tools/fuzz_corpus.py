#!/usr/bin/env python3
"""Builds the seed corpus of every fuzz target under fuzz/corpus/<target>/.

Frames come from recordings of real connections to the local test server: run the
suite's end-to-end and network tests with FAKE_GAME_SERVER_RECORD=<folder> (the fake game
server writes every send there), then pass that folder. Layouts are every file under
res/uilayout; markup and font samples are small hand-written ones below.

    FAKE_GAME_SERVER_RECORD=$rec ctest --test-dir build -R 'e2e|Login|Connection|MapEnter|Scene'
    tools/fuzz_corpus.py $rec
"""
import hashlib
import pathlib
import re
import struct
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"
MAX_MESSAGE = 4096      # keeps the corpus small; big bodies add no new paths
MAX_STREAM = 16 * 1024  # well inside the socket target's cap of 48 KiB

MARKUP = [
    "去<a href=event:open_panel_bag color=#00ff00>背包</a>看看",
    "<font color=#ff0000 size=24>红字</font>普通<br>第二行",
    "<p>##1001##</p><item>2001</item>",
    "<pic src=ui_done_task rotation=90>",
    "<font size=1e12>huge</font><font size=-1e308>neg</font>",
    "<a href=event:x underline=true>link</a><br><br><br>",
    "<font color=0x00ff00>x</font><font color=#zzzzzz>bad</font>",
]


def frames(stream):
    """Splits a recorded stream into its message payloads."""
    out, pos = [], 0
    while pos + 4 <= len(stream):
        (n,) = struct.unpack_from("<I", stream, pos)
        if pos + 4 + n > len(stream):
            break
        out.append(stream[pos + 4:pos + 4 + n])
        pos += 4 + n
    return out


def received_ids():
    text = (ROOT / "platform/net/message_ids.def").read_text()
    return [int(i) for i, d in re.findall(r"MSG\(\w+,\s*(\d+),\s*(\w+)\)", text) if d == "ToClient"]


def write(target, blobs):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        old.unlink()
    seen = set()
    for b in blobs:
        name = hashlib.sha1(b).hexdigest()[:16]
        if name not in seen:
            seen.add(name)
            (folder / name).write_bytes(b)
    print(f"{target}: {len(seen)} files")


def framed(payload):
    return struct.pack("<I", len(payload)) + payload


def main(recorded):
    streams = [p.read_bytes() for p in sorted(pathlib.Path(recorded).iterdir())]
    messages = [m for s in streams for m in frames(s) if 2 <= len(m) <= MAX_MESSAGE]
    write("message_reader", messages)

    ids = received_ids()
    native = []
    for m in messages:
        mid = m[0] | (m[1] << 8)
        if mid in ids:
            native.append(bytes([0, ids.index(mid) % 256]) + m[2:])
            native.append(bytes([1, ids.index(mid) % 256]) + m[2:])
    write("native_reader", native)

    small = [s for s in streams if len(s) <= MAX_STREAM]
    joined = b"".join(framed(m) for m in messages)[:MAX_STREAM]
    sockets = [bytes([c]) + s for s in small for c in (0, 9)]
    sockets += [bytes([c]) + joined for c in (0, 1, 40, 255)]
    sockets += [b"\x00" + framed(messages[0]) + struct.pack("<I", 1 << 30), b"\x00" + struct.pack("<I", 1)]
    write("socket_framing", sockets)

    write("layout_parser", [b"\x00" + p.read_bytes() for p in sorted((ROOT / "res/uilayout").glob("*.uif"))])
    write("markup", [b"\x00" + t.encode() for t in MARKUP])

    fonts = []
    for p in sorted((ROOT / "tests/data/ui/fonts").glob("*.fnt")):
        text = p.read_bytes()[:250]
        # The first byte splits font text from laid-out text: keep the whole font.
        fonts.append(bytes([len(text) - 1]) + text + "AB中".encode())
    write("bitmap_font", fonts)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
