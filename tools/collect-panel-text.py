#!/usr/bin/env python3
"""Collects every character the editor's sources can put on screen, for the
subset of the embedded Kai face: all printable ASCII plus each non-ASCII
character found in the given files. Writes them as UTF-8 text."""
import sys

def main():
    out_path, sources = sys.argv[1], sys.argv[2:]
    chars = {chr(c) for c in range(0x20, 0x7f)}
    for path in sources:
        with open(path, encoding="utf-8", errors="ignore") as f:
            chars.update(ch for ch in f.read() if ord(ch) > 0x7f and ch.isprintable())
    with open(out_path, "w", encoding="utf-8") as f:
        f.write("".join(sorted(chars)))

if __name__ == "__main__":
    main()
