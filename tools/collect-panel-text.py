#!/usr/bin/env python3
"""Collects every character the editor's sources can put on screen, for the
subset of the embedded Kai face: all printable ASCII plus each non-ASCII
character found in the given files, written out or spelled as UTF-8 byte
escapes ("\\xe7\\xb9\\x81") inside string literals. Writes them as UTF-8 text."""
import re
import sys

BYTE_ESCAPES = re.compile(r'(?:\\x[0-9a-fA-F]{2})+')

def characters_of(text):
    chars = {ch for ch in text if ord(ch) > 0x7f and ch.isprintable()}
    for run in BYTE_ESCAPES.findall(text):
        decoded = bytes(int(run[i + 2:i + 4], 16) for i in range(0, len(run), 4))
        chars.update(ch for ch in decoded.decode("utf-8", errors="ignore")
                     if ord(ch) > 0x7f and ch.isprintable())
    return chars

def main():
    out_path, sources = sys.argv[1], sys.argv[2:]
    chars = {chr(c) for c in range(0x20, 0x7f)}
    for path in sources:
        with open(path, encoding="utf-8", errors="ignore") as f:
            chars.update(characters_of(f.read()))
    with open(out_path, "w", encoding="utf-8") as f:
        f.write("".join(sorted(chars)))

if __name__ == "__main__":
    main()
