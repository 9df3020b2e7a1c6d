"""The measuring pane's pictures as {(row, column): (glyph, fg, bg)}, PC colours,
and what a burst of output did to them."""

import pane
import stream

FIELD_ROWS = range(3, 21)         # the black field, screen rows and columns (1-based)
FIELD_COLS = range(13, 25)
PIECE_START = {(r, c) for r in (3, 4, 5) for c in (19, 20)}
SCORE_CELLS = {(24, c) for c in range(60, 65)}


def pc_colour(colour):
    """Read a colour sent as the RGB value of a VGA colour as that colour's PC number;
    return any other as it is."""
    if isinstance(colour, str) and colour[2:5] == ";2;":
        value = "%02X%02X%02X" % tuple(int(c) for c in colour.split(";")[2:5])
        if value in pane.VGA:
            return pane.VGA.index(value)
    return colour


def cells_of(screen):
    """Return {(row, column): (glyph, fg, bg)} of a captured pane, colours as PC
    colours whether the game sent them from the palette or as RGB values."""
    return {(r, c): (cell.glyph, pc_colour(cell.fg), pc_colour(cell.bg))
            for r, cells in enumerate(screen.rows, start=1)
            for c, cell in enumerate(cells, start=1)}


def is_gem(cell):
    """Tell a gem: a block on a bright background."""
    return cell is not None and isinstance(cell[2], int) and cell[2] >= 8


def gems(cells):
    return {(r, c) for r in FIELD_ROWS for c in FIELD_COLS if is_gem(cells.get((r, c)))}


def first_picture_problems(cells):
    """Name what is missing from the complete first picture; empty when it is all there."""
    problems = []
    text = lambda row: "".join(cells.get((row, c), (" ",))[0] for c in range(1, 81))
    if "TRIVEL" not in text(1)[9:27]:
        problems.append("well header")
    if "SCORE" not in text(1)[29:45]:
        problems.append("score window")
    if cells.get((1, 10), (" ",))[0] == " " or cells.get((22, 27), (" ",))[0] == " ":
        problems.append("well frame")
    if gems(cells) != PIECE_START:
        problems.append("piece at rows 3-5, columns 19-20 (found %s)" % sorted(gems(cells)))
    black = [(r, c) for r in FIELD_ROWS for c in FIELD_COLS
             if (r, c) not in PIECE_START and cells.get((r, c), ("", 0, None))[2] != 0]
    if black:
        problems.append("black field (%d cells not black)" % len(black))
    return problems


def classify(before, after):
    """Say what a burst did to the pane: 'step', 'new-piece', 'none' or 'other'."""
    diff = stream.changed_cells(before, after)
    if not diff:
        return "none"
    rows = sorted({r for r, _ in diff})
    cols = {c for _, c in diff}
    top = rows[0]
    if (len(cols) <= 2 and rows[-1] - top == 3
            and not any(is_gem(after.get((top, c))) for c in cols)
            and all(is_gem(after.get((rows[-1], c))) for c in cols)):
        return "step"
    field_diff = {k for k in diff if k not in SCORE_CELLS}
    if field_diff and field_diff <= PIECE_START and all(is_gem(after.get(k)) for k in PIECE_START):
        return "new-piece"
    return "other"


def cell_text(cells, keys):
    return "".join(cells.get(k, (" ",))[0] for k in sorted(keys))
