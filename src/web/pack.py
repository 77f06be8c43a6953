#!/usr/bin/env python3
"""Puts Tessaro's page together as one file: the HTML with its style, its script, the icons,
the prompt core and the name finder (WebAssembly) inline, and a content security policy that
allows exactly this style and this script and forbids every connection. The name finder stands
in a data block after the script (not run, so outside the policy's script digest): the browser
reads the script, and the window fills, before it reaches the finder's bytes. They are deflated
(raw deflate, RFC 1951) before base64, for the browser has to read every byte of the page before
it counts as loaded, and the finder's word tables are most of it."""

import argparse
import base64
import hashlib
import sys
import zlib


def read(path):
    with open(path, "rb") as file:
        return file.read()


def inline(path):
    return base64.b64encode(read(path)).decode("ascii")


def deflated(path):
    compressor = zlib.compressobj(9, zlib.DEFLATED, -15)
    data = read(path)
    return base64.b64encode(compressor.compress(data) + compressor.flush()).decode("ascii"), len(data)


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii") + "'"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--template", required=True)
    parser.add_argument("--style", required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--wasm", required=True)
    parser.add_argument("--names-wasm", required=True)
    parser.add_argument("--icon32", required=True)
    parser.add_argument("--touch-icon", required=True)
    parser.add_argument("--controls", required=True)
    parser.add_argument("--constants", required=True)
    parser.add_argument("--names-dialog", required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args()

    # pagegen wrote the style: the places from the control table, then tessaro.css.
    style = read(args.style).decode("utf-8")
    script = read(args.script).decode("utf-8")
    for key in ("@WASM@", "@FORM@"):
        if script.count(key) != 1:
            sys.exit(f"pack.py: the script must hold {key} once")
    script = script.replace("@WASM@", inline(args.wasm))
    script = script.replace("@FORM@", read(args.constants).decode("utf-8"))
    for text, name in ((style, "style"), (script, "script")):
        if "</" in text:
            sys.exit(f"pack.py: the {name} must not contain '</'")

    policy = "; ".join([
        "default-src 'none'",
        "script-src " + digest(script) + " 'wasm-unsafe-eval'",
        "style-src " + digest(style),
        "img-src data:",
        "base-uri 'none'",
        "form-action 'none'",
    ])

    names, names_size = deflated(args.names_wasm)
    page = read(args.template).decode("utf-8")
    for key, value in (("@CSP@", policy), ("@ICON32@", inline(args.icon32)),
                       ("@ICON180@", inline(args.touch_icon)), ("@STYLE@", style),
                       ("@SCRIPT@", script), ("@CONTROLS@", read(args.controls).decode("utf-8")),
                       ("@NAMESDIALOG@", read(args.names_dialog).decode("utf-8")),
                       ("@NAMESSIZE@", str(names_size)), ("@NAMESCORE@", names)):
        if key not in page:
            sys.exit(f"pack.py: {key} is missing in the template")
        page = page.replace(key, value)

    with open(args.output, "wb") as file:
        file.write(page.encode("utf-8"))


if __name__ == "__main__":
    main()
