"""Reads and patches the game's configuration file (Kostkarka.kfg) for the
frame runner: the fixed-layout record of little-endian fields that the game
and gamesetup share. Only the fields the moments change are named here."""

import struct

# name: (offset, struct format)
FIELDS = {
    "screenWidth": (0, "<i"),
    "screenHeight": (4, "<i"),
    "fullScreen": (16, "<B"),
    "soundOutput": (18, "<B"),
    "blocksLook": (21, "<i"),
    "viewIndex": (25, "<i"),
    "optSmallWell": (69, "<B"),
    "optStartLevel": (78, "<i"),
    "optWellWidth": (82, "<i"),
    "optWellDepth": (86, "<i"),
    "optWellHeight": (90, "<i"),
    "optWellFilling": (94, "<i"),
    "optBonuses": (98, "<B"),
}


def patch(path, **values):
    data = bytearray(open(path, "rb").read())
    for name, value in values.items():
        offset, fmt = FIELDS[name]
        struct.pack_into(fmt, data, offset, value)
    open(path, "wb").write(bytes(data))
