#!/usr/bin/env python3
"""Builds the seed corpus of every fuzz target under fuzz/corpus/<target>/.

Frames come from recordings of real connections to the local test server: run the
suite's end-to-end and network tests with FAKE_GAME_SERVER_RECORD=<folder> (the fake game
server writes every send there), then pass that folder. Layouts are every file under
res/uilayout; markup and font samples are small hand-written ones below.

    FAKE_GAME_SERVER_RECORD=$rec ctest --test-dir build -R 'e2e|Login|Connection|MapEnter|Scene'
    tools/fuzz_corpus.py $rec

The targets that read no frames (pushes, links, replies, settings, resource and scenario
files) take the push bodies the tests send, the repository's own files and hand-made
samples; `tools/fuzz_corpus.py --files` rebuilds only those. Every target also gets a
seed of the longest text its input carries, an unclosed tag (`long-unclosed-tag`);
`tools/fuzz_corpus.py --long` writes only those.

The screens' own replies come from the local test server: picture the screens with
DEVSERVER_RECORD=<folder> (the test server writes every answer there), then pass that
folder with --pushes; those seeds (named reply-...) stay when --files rebuilds the rest.

    DEVSERVER_RECORD=$rec tools/screenshots.sh $shots build
    tools/fuzz_corpus.py --pushes $rec
"""
import base64
import json
import hashlib
import pathlib
import re
import struct
import sys
import zlib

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
    text = (ROOT / "protocol/message_ids.def").read_text()
    return [int(i) for i, d in re.findall(r"MSG\(\w+,\s*(\d+),\s*(\w+)\)", text) if d == "ToClient"]


def write(target, blobs, prefix=""):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    # Seeds named by hand (the inputs of past findings) stay; the generated ones, named by
    # their hash (after the prefix of their source), are replaced.
    for old in folder.iterdir():
        if re.fullmatch(re.escape(prefix) + r"[0-9a-f]{16}", old.name):
            old.unlink()
    seen = set()
    for b in blobs:
        name = prefix + hashlib.sha1(b).hexdigest()[:16]
        if name not in seen:
            seen.add(name)
            (folder / name).write_bytes(b)
    print(f"{target}: {len(seen)} files")


def framed(payload):
    return struct.pack("<I", len(payload)) + payload


def opened(i):
    """The screen prefix of a message seed: none, or one of the listening screens by name."""
    if i % 3:
        return b"\x00"
    return b"\xff" + LISTENING_SCREENS[i // 3 % len(LISTENING_SCREENS)].encode() + b"\x00"


def main(recorded):
    streams = [p.read_bytes() for p in sorted(pathlib.Path(recorded).iterdir())]
    messages = [m for s in streams for m in frames(s) if 2 <= len(m) <= MAX_MESSAGE]
    write("message_reader", [opened(i) + m for i, m in enumerate(messages)])

    ids = received_ids()
    native = []
    for i, m in enumerate(messages):
        mid = m[0] | (m[1] << 8)
        if mid in ids:
            native.append(opened(i) + bytes([0, ids.index(mid) % 256]) + m[2:])
            native.append(opened(i + 1) + bytes([1, ids.index(mid) % 256]) + m[2:])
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


def table(path, name):
    """The strings of the C++ array `name` in `path`, in order."""
    text = (ROOT / path).read_text()
    body = re.search(name + r"\[\] = \{(.*?)\};", text, re.S).group(1)
    return re.findall(r'"([^"]*)"', body)


def consumed_types():
    text = (ROOT / "src/app/net/script.cpp").read_text()
    rows = re.search(r"kConsumed\[\] = \{(.*?)\n\};", text, re.S).group(1)
    return re.findall(r'\{"(\w+)", \w+\}', rows)


def test_pushes():
    """(type, body) of every push a test sends with a literal JSON body."""
    pairs = []
    for p in sorted((ROOT / "tests").rglob("*_test.cpp")):
        for t, body in re.findall(r'"(\w+)", R"\((\{.*?\})\)"', p.read_text()):
            try:
                json.loads(body)
            except ValueError:
                continue
            pairs.append((t, body.encode()))
    return pairs


GENERIC_BODIES = [b"{}", b'{"visible":true,"lv":3,"index":2}', b'{"visible":0,"name":"x","id":7}', b"[1,2]",
                  b'{"list":[{"id":1,"num":2}],"time":30}', b"not json"]

LINKS = [b"local_itemid_2001_3_4", b"local_itemname_\xe7\x81\xab_1_0", b"sell_1_2_3_4_5", b"voice_a_b",
         b"local_goto_v001_3_4", b"panel_menu_bag", b"talk_1", b"guild_g1", b"local_OpenPanel_act1",
         b"local_SeverOpen_a", b"local_chat_x"]

REPLIES = [
    (0, b'{"error_code":"1","username":"u","ticket":"t"}'), (0, b'{"error_code":"-15"}'), (0, b'{"error_code":1}'),
    (1, b'{"result":100}'), (1, b'{"serverId":3,"status":1,"ip":"127.0.0.1","port":"9000"}'),
    (1, b'{"serverId":3,"status":2,"openTime":"2030-01-01"}'),
    (2, b'{"code":0,"data":{"anncInfo":{"annc":"hi"},"serverInfo":{"servers":[{"serverId":1,"status":1}]},'
        b'"player":{"accountId":"a","loginKey":"k"}}}'),
    (2, b'{"code":3,"message":"no"}'), (3, b'{"code":0}'), (3, b'{"code":1,"message":"x"}'),
]
EMPTY_DIGEST = hashlib.sha256(b"").hexdigest()
UPDATES = [
    b'{"version":"1.0"}\n\n',
    ('{"version":"2.0"}\n\n{"version":"2.0","assets":{"a/x.uif":{"digest":"%s","size":0},'
     '"b/y.png":{"digest":"%s"}}}' % (EMPTY_DIGEST, EMPTY_DIGEST)).encode(),
    b'{"version":"2.0"}\n\n{"version":"2.0","assets":{"fail/z.uif":{"digest":"00"}}}',
    b'{"version":"2.0"}\n\n{"version":"2.0","assets":{"../x":{"digest":"00"}}}',
]

WEB_BODIES = [b'{"code":0}', b'{"code":1,"message":"used"}', b'{"status":"1","desc":"ok"}',
              b'{"ErrorDesc":"taken","status":"0"}', b'{"notice":"hi","ver":2}', b"plain text", b"[1]"]
_DIGEST = "a" * 64
FILE_LISTS = [('{"files":[{"path":"extra/a.dat","size":3,"digest":"%s"}]}' % _DIGEST).encode(),
              ('{"files":[{"path":"../a","size":3,"digest":"%s"}]}' % _DIGEST).encode(),
              ('{"files":[{"path":"a","size":1,"digest":"%s"},{"path":"a","size":1,"digest":"%s"}]}'
               % (_DIGEST, _DIGEST)).encode(), b'{"files":{}}']
DOWNLOADS = [b"extra/a.dat\nbytes", b"a.dat\n", b"../a.dat\nx", b"d/e/f.png\n\x89PNG"]

SETTINGS = [b'{"SaveEnergy":true,"ShieldPet":1,"OpenRocker":false,"lastAccount":"a"}', b'{"FriendList":[1,2]}',
            b"[1,2,3]", b'{"SwitchMusic":"x"}']

ATLASES = [b'{"frames":{"7_0_0":{"x":0,"y":0,"w":32,"h":32},"7_0_1":{"x":32,"y":0,"w":32,"h":32}},"delay":0.2}',
           b'{"texture":"sheet.png","frames":{"a":{"x":0,"y":0,"w":64,"h":32,"rotated":true,"ox":1,"oy":2}}}',
           b'{"frames":{"icon.png":{"x":60,"y":0,"w":10,"h":10}}}']


# Screens that listen to what messages raise (items, money, chat, guild, friends, sales).
LISTENING_SCREENS = ["menu_bag", "main_avatar", "menu_guild", "menu_friend", "main_mail", "panel_trade",
                     "menu_store", "panel_depot", "menu_team", "extend_strengthen"]


def router_types():
    """The reply types a screen's router names: literals, and its reply-type constants."""
    types = []
    for p in sorted((ROOT / "src/app/panels").rglob("*.[ch]*")):
        text = p.read_text()
        for group in re.findall(r'ReplyRouter\(\w+, \{("[^}]*")\}', text):
            types += re.findall(r'"(\w+)"', group)
        # ... and the reply-type constants the routers name.
        types += re.findall(r'\bk\w*(?:Reply|Type)\w*(?:\[\])? = "(\w+)"', text)
    return types


def named(t):
    """A push seed's type byte naming its type, so the seed keeps it when the table grows."""
    return b"\xff" + t.encode() + b"\x00"


def push_types():
    """The push target's type table: the consumed types, the listened ones, the routed ones."""
    types = consumed_types() + table("tests/support/fuzz_game.cpp", "kListenedTypes")
    return types + [t for t in dict.fromkeys(router_types()) if t not in types]


def files_corpora():
    types = push_types()
    routed = set(router_types())
    pushes = test_pushes()
    seeds = []
    for t in types:
        bodies = [b for pt, b in pushes if pt == t] or GENERIC_BODIES[:2]
        # Form 0x40 opens the screen that reads the type first; the 0 after it opens no other.
        seeds += [named(t) + bytes([0x43, 0]) + b for b in bodies[:6]]
        seeds.append(named(t) + bytes([0, 0]) + bytes(range(40)))
        # An object led by each of the first cmds the type's router handles (the body's
        # first byte picks the cmd).
        cmds = 8 if t in routed else 1
        seeds += [named(t) + bytes([0x48 | (i % 3), 0, i]) + bytes(range(3 * i, 3 * i + 40)) for i in range(cmds)]
    write("script_pushes", seeds)

    tracker = table("fuzz/tracker_pushes.cpp", "kTypes")
    seeds = [bytes([tracker.index(t), 0]) + b for t, b in pushes if t in tracker]
    seeds += [bytes([op, 0]) + b for op in (17, 18, 19, 20) for b in GENERIC_BODIES[:3]]
    write("tracker_pushes", seeds)

    links = [bytes([c, 0]) + bytes(range(n)) for c in (0, 1, 0x81) for n in (2, 3, 6)]
    links += [bytes([c, 3]) + b"<a href='event:" + link + b"'>x</a>" for c in (1, 2, 0x81) for link in LINKS]
    links += [bytes([1, m]) + t.encode() for m in (1, 2) for t in MARKUP]
    write("touch_links", links)

    write("html_reader", [b"\x00" + t.encode() for t in MARKUP] + [b"\x01" + bytes(range(0, 60, 3))])

    replies = [bytes([kind]) + body for kind, body in REPLIES]
    replies += [bytes([4]) + u for u in UPDATES] + [bytes([kind | 0x18]) + b"{}" for kind in range(4)]
    write("manager_replies", replies)

    settings = [b"\x00" + json.dumps({"userconf": base64.b64encode(s).decode()}).encode() for s in SETTINGS]
    settings += [bytes([f]) + s for f in (0x01, 0x11, 0x21, 0x31, 0x03) for s in SETTINGS]
    # The lottery and merit logs by role, as the stored lists hold them.
    logs = '{"r":["line",2,"x"],"中文名":[]}'.encode()
    settings += [bytes([f]) + logs for f in (0x03, 0x0D, 0x13, 0x1D)]
    write("saved_settings", settings)

    resources = [bytes([0]) + a for a in ATLASES] + [bytes([1]) + a for a in ATLASES]
    resources += [bytes([2]) + p.read_bytes() for p in sorted((ROOT / "tests/data/ui/avatar").glob("*.[bd]iz"))]
    resources += [bytes([3]) + p.read_bytes() for p in sorted((ROOT / "res/map").glob("*.map"))]
    png = b"\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR"
    resources += [bytes([0x83]) + png + struct.pack(">II", w, h) + b"\x08\x06\x00\x00\x00"
                  for w, h in ((64, 32), (0, 5), (65537, 1), (1, 65536))]
    write("resource_files", resources)

    voice = b"voice_1.amr\n3.5\n1|0"
    host = [bytes([k << 3]) + f for k, f in ((0, b"xiaomi|17|SKU9|android 9|vend|dev-1|phone|http://c"),
                                              (1, b"acc|tok|en"), (5, b"ok"), (7, b"{\"a\":1}|http://c"),
                                              (8, b"{\"order\":1}|http://c"), (9, b"87"), (10, b"2"))]
    host += [b"\x01onLogin|a|b", b"\x02" + voice, b"\x03http://v/x.amr\n1|0", b"\x04{\"result\":0}"]
    write("host_messages", host)

    web = [bytes([kind]) + body for kind in (0, 1, 2) for body in WEB_BODIES]
    web += [bytes([0x80 | kind]) + b"<html>busy</html>" for kind in (0, 1, 2)]
    web += [b"\x03" + l for l in FILE_LISTS] + [bytes([0x07 | listed]) + d for listed in (0, 8) for d in DOWNLOADS]
    write("web_replies", web)

    scenarios = [b"\x00" + p.read_bytes() for p in sorted((ROOT / "tools/devserver/scenarios").glob("*.json"))]
    scenarios += [b"\x01auto_fight", b"\x01../CMakeLists"]
    write("scenario_files", scenarios)
    long_seeds(types)


WIRE_STRING = 65535    # the longest string a message carries (its length is two bytes)


def unclosed(n=WIRE_STRING):
    """A text of n bytes that opens a tag and never closes it: what a tag reader that
    backtracks or recurses per byte falls over."""
    return b"<" + b"a" * (n - 1)


def wire_string(b):
    return struct.pack("<H", len(b)) + b


def in_json(key, n=WIRE_STRING):
    """A JSON object of n bytes whose one text is an unclosed tag."""
    head = b'{"' + key.encode() + b'":"'
    return head + unclosed(n - len(head) - 2) + b'"}'


def long_seeds(types):
    """A seed per target with the longest text its input carries, an unclosed tag; named
    by hand, so no rebuild replaces it. `types`: the push target's type table."""
    alert = struct.pack("<Hii", 3001, 11111, 0) + wire_string(unclosed())          # every placement
    chat = (struct.pack("<HI", 3092, 7) + wire_string(b"x") + struct.pack("<iiii", 1, 0, 0, 0)
            + wire_string(b"") + wire_string(unclosed()))                            # a world chat line
    ids = received_ids()
    # The world target's chunk length is two bytes too: the name fills what the rest leaves.
    ghost = struct.pack("<HIh", 3201, 9, 1) + wire_string(unclosed(WIRE_STRING - 17)) + struct.pack("<hhBH", 6, 6, 0, 0)
    push_types = [t for t in ("npc_echo", "openTips") if t in types]
    seeds = {
        "message_reader": [b"\x00" + alert, b"\xffpanel_chat\x00" + chat],
        "native_reader": [b"\x00" + bytes([0, ids.index(3001) % 256]) + alert[2:]],
        "socket_framing": [b"\x00" + framed(alert) + framed(struct.pack("<Hi", 7, 0) + wire_string(b"x"))],
        "layout_parser": [b'\x00LUA_RET={\n{n="root",id=1,parent=0,type=3,x=0,y=0,w=300,h=30,v=true,text="'
                          + unclosed() + b'",},\n}'],
        "markup": [b"\x00" + unclosed()],
        "html_reader": [b"\x00" + unclosed()],
        "bitmap_font": [b"\x01" + b"\x00" + unclosed()],
        "world_messages": [b"\x01\xff" + struct.pack("<H", len(ghost)) + ghost + b"\x00\x00"],
        "tracker_pushes": [bytes([17, 0]) + unclosed()],
        "script_pushes": [named(t) + bytes([0x43, 0]) + in_json("name") for t in push_types],
        "touch_links": [bytes([1, m]) + unclosed() for m in (1, 2)],
        "manager_replies": [b"\x02" + b'{"code":0,"data":{"anncInfo":' + in_json("annc") + b"}}"],
        "saved_settings": [b"\x03" + b'{"r":[' + in_json("x")[5:-1] + b"]}", b"\x00" + in_json("lastAccount")],
        "resource_files": [b"\x00" + b'{"frames":{"' + unclosed() + b'":{"x":0,"y":0,"w":8,"h":8}}}'],
        "host_messages": [b"\x00" + unclosed(), b"\x02" + unclosed() + b"\n1\n1|0"],
        "web_replies": [b"\x02" + in_json("notice"), b"\x00" + in_json("message")],
        "scenario_files": [b'\x00{"role":{"name":"' + unclosed() + b'","job":100,"gender":200,"level":1}}'],
    }
    for target, blobs in seeds.items():
        folder = CORPUS / target
        folder.mkdir(parents=True, exist_ok=True)
        for i, b in enumerate(blobs):
            (folder / ("long-unclosed-tag" + (f"-{i + 1}" if i else ""))).write_bytes(b)


SCRIPT_PUSH = 3075     # the script channel's push id
MAX_CHAIN = 6          # pushes in one seed, twice with taps; the target takes 16 steps
MAX_TAPS = 4
MAX_SESSION = 28       # messages in one session seed, twice with taps; the target takes 64 steps
MAX_PER_TYPE = 4       # single-push seeds of one type: more bodies add few paths
MAX_PER_ID = 8         # message seeds of one id


def recorded(folder):
    """(connection, message) of every answer the test server recorded, in order; a
    connection is its number and account ("7-shot_mail")."""
    def order(p):
        pid, n = p.stem.split("-")[:2]
        return int(pid), int(n)
    return [(p.stem.split("-", 2)[2], p.read_bytes()) for p in sorted(pathlib.Path(folder).glob("*.bin"), key=order)]


def script_taps(conn):
    """The widgets the screenshot script of a connection's account taps in the game."""
    account = conn.split("-", 1)[1] if "-" in conn else ""
    script = ROOT / "tools/screenshots" / (account[len("shot_"):] + ".txt")
    if not account.startswith("shot_") or not script.is_file():
        return []
    taps, entered = [], False
    for line in script.read_text().splitlines():
        words = line.split()
        if len(words) == 3 and words[1] == "tapname":
            if entered:
                taps.append(words[2])
            entered = entered or words[2] == "btn_entergame"
    return taps


def recorded_pushes(answers):
    """(connection, type, body) of every script push among the recorded answers."""
    out = []
    for conn, b in answers:
        if len(b) < 10 or b[0] | b[1] << 8 != SCRIPT_PUSH:
            continue
        (n,) = struct.unpack_from("<H", b, 2)
        t = b[4:4 + n]
        (flag,) = struct.unpack_from("<i", b, 4 + n)
        rest = b[8 + n:]
        if flag:
            body = zlib.decompress(rest[4:4 + struct.unpack_from("<I", rest)[0]])
        else:
            body = rest[2:2 + struct.unpack_from("<H", rest)[0]]
        if len(body) <= MAX_MESSAGE:
            out.append((conn, t.decode(), body))
    return out


def opened_screens(pushes):
    """The screens each connection's pushes opened, by connection."""
    out = {}
    for conn, t, body in pushes:
        if t in ("PanelOne", "open"):
            try:
                v = json.loads(body)
            except ValueError:
                continue
            name = v.get("panelName") or v.get("name") if isinstance(v, dict) else None
            if isinstance(name, str) and name not in out.setdefault(conn, []):
                out[conn].append(name)
    return out


def chained(pushes, screen=None, taps=()):
    """One seed of pushes in order, each body led by its length: before them the screen
    opens (by name, or the one whose router reads the first type). With taps: the
    player's taps after them, then the pushes again, for the pages that a tap builds."""
    def run(first):
        seed = b""
        for i, (t, body) in enumerate(pushes):
            # The last push of a run steps four frames: a list fills its rows a frame late.
            form = 0xB3 if i == len(pushes) - 1 else 0x83
            seed += named(t) + (opening(screen, form) if first and i == 0 else bytes([form]))
            seed += struct.pack("<H", len(body)) + body
        return seed
    if not taps:
        return run(True)
    return run(True) + b"".join(b"\xfe" + t.encode() + b"\x00" for t in taps) + run(False)


def opening(screen, form):
    """A push's form byte and screen prefix: the named screen, or the type's own (0x40)."""
    return bytes([form, 0xff]) + screen.encode() + b"\x00" if screen else bytes([form | 0x40, 0])


def reply_corpus(folder):
    answers = recorded(folder)
    pushes = recorded_pushes(answers)
    # The other answers reach the screens through the message handlers: each one with the
    # screen its session had open listening. An answer a quarter of the sessions or more
    # got alike (entering the game) is in the recorded frames already; of the rest, the
    # largest of each id carry the most rows.
    screens, sessions, per_id, messages = opened_screens(pushes), {}, {}, []
    for conn, m in answers:
        sessions.setdefault(m, set()).add(conn)
    common = len({conn for conn, m in answers}) // 4
    for conn, m in sorted(answers, key=lambda a: -len(a[1])):
        mid = m[0] | m[1] << 8 if len(m) >= 2 else SCRIPT_PUSH
        if mid == SCRIPT_PUSH or len(m) > MAX_MESSAGE or len(sessions[m]) > common:
            continue
        for name in screens.get(conn, []):
            seen = per_id.setdefault(mid, set())
            if (name, m) not in seen and len(seen) < MAX_PER_ID:
                seen.add((name, m))
                messages.append(b"\xff" + name.encode() + b"\x00" + m)
    # Whole sessions of the screens a screenshot script taps: a screen, the answers its
    # session got in order, the player's taps, then the answers again for the pages the
    # taps built.
    for conn, names in screens.items():
        own = [m for c, m in answers if c == conn and len(sessions[m]) <= common and len(m) <= MAX_MESSAGE]
        taps = b"".join(b"\xfe" + t.encode() + b"\x00" for t in script_taps(conn)[:MAX_TAPS])
        if not taps:
            continue  # its answers alone are seeds above
        for i in range(0, len(own), MAX_SESSION):
            run = b"".join(struct.pack("<H", len(m)) + m for m in own[i:i + MAX_SESSION])
            messages.append(b"\xfe" + names[0].encode() + b"\x00" + run + taps + run)
    write("message_reader", messages, prefix="reply-")
    # Each reply alone, to the screen its session had open (a type may reach several).
    seeds, per_type = [], {}
    for conn, t, body in pushes:
        bodies = per_type.setdefault(t, [])
        if body not in bodies and len(bodies) < MAX_PER_TYPE:
            bodies.append(body)
            # Four frames after it (form 0x30): a list fills its rows a frame late.
            seeds.append(named(t) + opening(screens.get(conn, [None])[0], 0x33) + body)
            if conn in screens:  # and to the screen whose router reads the type, on its page
                seeds.append(named(t) + opening(None, 0x33) + body)
    # A screen's replies as one session got them: its list, then the answers about a row;
    # and with the taps of its screenshot script between them.
    runs = {}
    for conn, t, body in pushes:
        runs.setdefault((conn, t), []).append((t, body))
    conns = {}
    for conn, t in runs:
        conns.setdefault(t, set()).add(conn)
    sessions = {conn for conn, t in runs}
    for (conn, t), run in runs.items():
        screen = screens.get(conn, [None])[0]
        if len(run) > 1:
            seeds += [chained(run[i:i + MAX_CHAIN], screen) for i in range(0, len(run), MAX_CHAIN)]
        taps = script_taps(conn)[:MAX_TAPS]
        if taps and len(conns[t]) <= len(sessions) // 2:  # not what every session gets on entering
            seeds.append(chained(run[:MAX_CHAIN], screen, taps))
    write("script_pushes", seeds, prefix="reply-")


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--pushes":
        reply_corpus(sys.argv[2])
        sys.exit()
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    if sys.argv[1] == "--long":
        long_seeds(push_types())
        sys.exit()
    if sys.argv[1] != "--files":
        main(sys.argv[1])
    files_corpora()
