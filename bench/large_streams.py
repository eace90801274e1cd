#!/usr/bin/env python3
"""Writes a large component stream file for measuring qzc dump:
large_streams.py KIND MEGABYTES OUT, KIND one of
  list      one list of one-byte integers
  props     many properties with distinct names
  children  many child objects with distinct names
  long      one long string of 8-bit text with quotes and control characters"""
import struct, sys

def short(s):
    return bytes([len(s)]) + s

def build(kind, size):
    body = bytearray()
    if kind == "list":
        body += short(b"Lines.Strings") + b"\x01"
        body += b"\x02\x07" * (size // 2)
        body += b"\x00"
        body += b"\x00\x00"
    elif kind == "props":
        n = size // 11
        body += b"".join(short(b"P%07d" % i) + b"\x02\x01" for i in range(n))
        body += b"\x00\x00"
    elif kind == "children":
        body += b"\x00"
        n = size // 15
        body += b"".join(short(b"T") + short(b"ID%08d" % i) + b"\x00\x00" for i in range(n))
        body += b"\x00"
    elif kind == "long":
        unit = b"abc 'x' \xe4\x01 "
        text = (unit * (size // len(unit) + 1))[:size]
        body += short(b"Caption") + b"\x0c" + struct.pack("<I", len(text)) + text
        body += b"\x00\x00"
    stream = b"TPF0" + short(b"TPageControl") + short(b"P") + bytes(body)
    return b"\xff\x0a\x00TPAGECONTROL\x00\x30\x10" + struct.pack("<I", len(stream)) + stream

if len(sys.argv) != 4 or sys.argv[1] not in ("list", "props", "children", "long"):
    sys.exit(__doc__)
kind, mb, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
with open(out, "wb") as f:
    f.write(build(kind, mb * 1000 * 1000))
