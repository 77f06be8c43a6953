#!/usr/bin/env python3
# Helper of the Wayland end-to-end test: reads sway's window tree and looks for the frame
# lines of the text boxes and lists in a screenshot, pixel by pixel.
#   sway.py windows PID < TREE     prints "TITLE|x y width height" (logical pixels, the
#                                   window without sway's title bar) for each window of PID
#   sway.py frames PPM SCALE X Y    checks the frame lines of the main window whose content
#                                   starts at X,Y (logical) on an output at SCALE
import json
import math
import sys


def windows(pid, tree):
    def walk(node):
        if node.get("pid") == pid and node.get("type") in ("con", "floating_con"):
            rect, inner = node["rect"], node["window_rect"]
            print(f"{node.get('name')}|{rect['x'] + inner['x']} {rect['y'] + inner['y']} "
                  f"{inner['width']} {inner['height']}")
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            walk(child)
    walk(tree)


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{path}: kein PPM mit 8 Bit je Farbe")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:]


# The lines to find, in logical pixels of the window (the controls' places in utessaro.ui;
# 14 is the width of Fusion's scroll bar): (control, where, x, y, width, height, vertical).
# A vertical band of one logical column is crossed by the line in every row along it,
# a horizontal one in every column. The same lines as in tests/qt/tst_frames.cpp.
def bands():
    result = []
    for name, (x, y, w, h) in {"Memo1": (32, 379, 464, 267), "Memo2": (536, 379, 464, 267)}.items():
        result += [(name, "oben", x + 1, y, w - 2, 1, False),
                   (name, "unten", x + 1, y + h - 1, w - 2, 1, False),
                   (name, "links", x, y + 1, 1, h - 2, True),
                   (name, "rechts", x + w - 1, y + 1, 1, h - 2, True),
                   (name, "Bildlaufleiste", x + w - 15, y + 1, 1, h - 2, True)]
    for name, (x, y, w, h) in {"ComboBox1": (24, 147, 120, 22), "ComboBox2": (24, 85, 120, 22)}.items():
        # Rounded corners of two logical pixels; the line between text field and arrow.
        result += [(name, "oben", x + 2, y, w - 4, 1, False),
                   (name, "unten", x + 2, y + h - 1, w - 4, 1, False),
                   (name, "links", x, y + 2, 1, h - 4, True),
                   (name, "rechts", x + w - 1, y + 2, 1, h - 4, True),
                   (name, "Trennlinie", x + w - 21, y + 3, 1, h - 6, True)]
    return result


def frames(path, scale, left, top):
    width, height, pixels = read_ppm(path)

    def grey(px, py):
        i = 3 * (py * width + px)
        r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
        return (11 * r + 16 * g + 5 * b) // 32  # as Qt's qGray

    # The compositor shrinks with a smoothing filter: a line between two screen pixels
    # is spread over both, a little lighter than at 100 %.
    background = grey(math.floor(left * scale) + 2, math.floor(top * scale) + 2)
    failures = 0
    for name, where, x, y, w, h, vertical in bands():
        # Every output pixel that the logical band touches across, and those it covers
        # wholly along.
        x0, x1 = (left + x) * scale, (left + x + w) * scale
        y0, y1 = (top + y) * scale, (top + y + h) * scale
        if vertical:
            across = range(math.floor(x0), math.ceil(x1))
            along = range(math.ceil(y0), math.floor(y1))
        else:
            across = range(math.floor(y0), math.ceil(y1))
            along = range(math.ceil(x0), math.floor(x1))
        gaps = [a for a in along
                if not any((grey(c, a) if vertical else grey(a, c)) <= background - 24
                           for c in across)]
        if max(across) >= (width if vertical else height) or max(along) >= (height if vertical else width):
            print(f"FAIL - {scale:g}: {name} {where} liegt außerhalb des Bildes")
            failures += 1
        elif gaps:
            print(f"FAIL - {scale:g}: {name} {where}: Linie fehlt bei "
                  f"{'y' if vertical else 'x'} = {', '.join(map(str, gaps[:8]))}"
                  f"{' …' if len(gaps) > 8 else ''}")
            failures += 1
    if not failures:
        print(f"ok   - Maßstab {scale:g}: alle {len(bands())} Rahmenlinien da")
    return failures == 0


if __name__ == "__main__":
    if sys.argv[1] == "windows":
        windows(int(sys.argv[2]), json.load(sys.stdin))
    elif sys.argv[1] == "frames":
        ok = frames(sys.argv[2], float(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]))
        sys.exit(0 if ok else 1)
    else:
        sys.exit(f"unbekannter Befehl {sys.argv[1]}")
