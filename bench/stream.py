"""What a burst of terminal output is made of, and the least a terminal would need.

breakdown() splits a burst into cursor moves, colour changes and cell text;
bytes_by_cell() replays it on a grid to charge every byte to the cell it paints;
hand_stream() writes by hand the bytes for the change between two pictures, as a
model to hold the game's output against. Pictures are {(row, column): (glyph, fg,
bg)} with PC colours (None for the default), rows and columns from 1.
"""

import re

import pane

CSI = re.compile(rb"\x1b\[([?>]?)([0-9;]*)([@-~])")


def utf8_length(lead):
    if lead < 0x80:
        return 1
    if lead >> 5 == 0b110:
        return 2
    if lead >> 4 == 0b1110:
        return 3
    return 4 if lead >> 3 == 0b11110 else 1


def bytes_by_cell(data, row=1, col=1):
    """Replays terminal output on a grid from the cursor at (row, col): bytes spent
    on each written cell. Control bytes before a printed character are charged to
    that character's cell; what follows the last one (cursor return, attribute
    reset) is returned apart."""
    charged, pending, i = {}, 0, 0
    while i < len(data):
        b = data[i]
        if b == 0x1B:
            m = CSI.match(data, i)
            if m:
                private, params, final = m.group(1), m.group(2), m.group(3)
                nums = [int(p) if p else 0 for p in params.split(b";")] if params else []
                first = nums[0] if nums else 0
                if not private:
                    if final in (b"H", b"f"):
                        row = first or 1
                        col = (nums[1] if len(nums) > 1 else 0) or 1
                    elif final == b"d":
                        row = first or 1
                    elif final in (b"G", b"`"):
                        col = first or 1
                    elif final == b"C":
                        col += first or 1
                    elif final == b"D":
                        col -= first or 1
                    elif final == b"A":
                        row -= first or 1
                    elif final == b"B":
                        row += first or 1
                    elif final in (b"K", b"X", b"b"):    # erase / repeat: cells change
                        pending += m.end() - i
                        charged[(row, col)] = charged.get((row, col), 0) + pending
                        pending = 0
                        i = m.end()
                        continue
                pending += m.end() - i
                i = m.end()
                continue
            size = 3 if i + 2 < len(data) and data[i + 1] in b"()" else 2
            pending += size
            i += size
            continue
        if b < 0x20 or b == 0x7F:
            if b == 0x08:
                col -= 1
            elif b == 0x0D:
                col = 1
            elif b == 0x0A:
                row += 1
            pending += 1
            i += 1
            continue
        length = utf8_length(b)
        charged[(row, col)] = charged.get((row, col), 0) + pending + length
        pending = 0
        col += 1
        i += length
    return charged, pending


def breakdown(data):
    """Splits a burst into cursor moves, colour/attribute changes and cell text; what
    follows the last cell (the cursor put back, the attribute reset) is counted apart."""
    tokens, i = [], 0
    while i < len(data):
        b = data[i]
        m = CSI.match(data, i) if b == 0x1B else None
        if m:
            kind = "colours" if m.group(3) == b"m" else (
                "moves" if m.group(3) in b"HdGABCDf`" else "other")
            tokens.append((kind, m.end() - i))
            i = m.end()
        elif b == 0x1B:
            tokens.append(("other", 2))
            i += 2
        elif b in (0x08, 0x0D, 0x0A):
            tokens.append(("moves", 1))
            i += 1
        elif b in (0x0E, 0x0F):
            tokens.append(("colours", 1))
            i += 1
        elif b < 0x20:
            tokens.append(("other", 1))
            i += 1
        else:
            n = utf8_length(b)
            tokens.append(("cells", n))
            i += n
    last = max((k for k, t in enumerate(tokens) if t[0] == "cells"), default=-1)
    parts = {}
    for k, (kind, n) in enumerate(tokens):
        if k > last:
            kind = {"moves": "cursor return", "colours": "attribute reset"}.get(kind, kind)
        parts[kind] = parts.get(kind, 0) + n
    order = ["moves", "colours", "cells", "cursor return", "attribute reset", "other"]
    return ", ".join("%s %d" % (k, parts[k]) for k in order if k in parts)


def changed_cells(before, after):
    keys = set(before) | set(after)
    return {k for k in keys if before.get(k) != after.get(k)}


def move_bytes(row, col, to_row, to_col):
    """Return the shortest of a few ways to move the cursor (no newline translation)."""
    ways = [b"\x1b[%d;%dH" % (to_row, to_col)]
    if to_row == row:
        if to_col < col:
            ways += [b"\b" * (col - to_col), b"\x1b[%dD" % (col - to_col)]
        elif to_col > col:
            ways.append(b"\x1b[%dC" % (to_col - col))
        else:
            ways.append(b"")
    elif to_row == row + 1 and to_col <= col:
        ways.append(b"\n" + b"\b" * (col - to_col))
    elif to_col == col:
        ways.append(b"\x1b[%dd" % to_row)
    return min(ways, key=len)


def sgr(colour, background):
    if colour is None:
        return 49 if background else 39
    return pane.sgr_colour(colour, background)


def hand_stream(before, after, cursor):
    """Write by hand a byte stream for the change between two pictures: the
    changed cells row by row, background colour only where a block is a space, the
    colour kept between frames, and the cursor put back at `cursor` (row, column),
    where it also starts."""
    changed = sorted(changed_cells(before, after))
    out, (row, col), fore, back = b"", cursor, None, None
    for r, c in changed:
        char, fg, bg = after.get((r, c), (" ", None, None))
        fg, bg = sgr(fg, False), sgr(bg, True)
        if (r, c) != (row, col):
            out += move_bytes(row, col, r, c)
        params = []
        if char != " " and fg != fore:
            params.append(str(fg))
            fore = fg
        if bg != back:
            params.append(str(bg))
            back = bg
        if params:
            out += b"\x1b[" + ";".join(params).encode() + b"m"
        out += char.encode()
        row, col = r, c + 1
    if changed:
        out += move_bytes(row, col, *cursor)
    return out
