// The glyphs of the PC text screen, drawn by the page itself so that lines meet without
// gaps and a full block fills its cell: the block and shade characters and the box
// lines by geometry, capitals, digits and the caret from a bitmap of our own. Any other
// character falls back to the browser's monospace font. Coordinates are font pixels of
// a nine-by-sixteen cell; `unit` device pixels make one.
var PageGlyphs = (function () {
  var Width = 9, Height = 16, MidX = 4, MidY = 7;

  // Ten rows of eight pixels from row 2 down, the leftmost pixel the top bit.
  var BitmapNames = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789^';
  var Bitmaps =
    '386cc6c6c6fec6c6c6c6fc6666667c66666666fc3c66c2c0c0c0c0c2663cf86c6666666666666cf8fe666268786860' +
    '6266fefe6662687868606060f03c66c2c0c0dec6c6663ac6c6c6c6fec6c6c6c6c63c18181818181818183c1e0c0c0c' +
    '0c0ccccccc78e6666c6c78786c6666e6f06060606060606266fec6eefefed6c6c6c6c6c6c6e6f6fedecec6c6c6c638' +
    '6cc6c6c6c6c6c66c38fc6666667c60606060f0386cc6c6c6c6d6de7c0efc6666667c6c666666e67cc6c660380c06c6' +
    'c67c7e7e5a1818181818183cc6c6c6c6c6c6c6c6c67cc6c6c6c6c6c6c66c3810c6c6c6c6c6d6d6feee6cc6c66c7c38' +
    '387c6cc6c6c6c6c66c38383838387cfec68c183060c0c2c6fe386cc6cedef6e6c66c381838781818181818187e7cc6' +
    '060c183060c0c6fe7cc606063c060606c67c0c1c3c6cccfe0c0c0c1efec0c0c0fc060606c67c3860c0c0fcc6c6c6c6' +
    '7cfec6060c1830303030307cc6c6c67cc6c6c6c67c7cc6c6c67e0606060c7810386cc6000000000000';

  // The box characters 0xB3 to 0xDA: their arms up, right, down and left, each 0 for
  // none, 1 for a single line, 2 for a double one.
  var Arms =
    '101010111012202100210012202220200022200220011002001111001101011111100101111112102120220002202202' +
    '0222222002022222120221010212012121001200021001202121121210010110';

  function Fill(context, unit, x, y, left, top, width, height) {
    context.fillRect(x + left * unit, y + top * unit, width * unit, height * unit);
  }

  function Bitmap(context, unit, x, y, index) {
    for (var row = 0; row < 10; ++row) {
      var bits = parseInt(Bitmaps.substr((index * 10 + row) * 2, 2), 16);
      for (var column = 0; column < 8; ) {
        if (!(bits & (0x80 >> column))) { ++column; continue; }
        var start = column;
        while (column < 8 && bits & (0x80 >> column)) ++column;
        Fill(context, unit, x, y, start, row + 2, column - start, 1);
      }
    }
  }

  // A line of an arm ends on the line across it: the near one where an arm goes on
  // from there on the line's own side, the far one where none does, so that corners
  // close and double lines do not cross. Returns how far past the centre it goes.
  function Past(across, offset, before, after) {
    if (across !== 2) return 0;
    var own = offset < 0 ? before : offset > 0 ? after : before && after;
    return own ? -1 : 1;
  }

  function Box(context, unit, x, y, arms) {
    var up = +arms[0], right = +arms[1], down = +arms[2], left = +arms[3];
    var vertical = Math.max(up, down), horizontal = Math.max(left, right);
    function Lines(kind) { return kind === 2 ? [-1, 1] : kind ? [0] : []; }
    Lines(left).forEach(function (offset) {
      Fill(context, unit, x, y, 0, MidY + offset, MidX + Past(vertical, offset, up, down) + 1, 1);
    });
    Lines(right).forEach(function (offset) {
      var from = MidX - Past(vertical, offset, up, down);
      Fill(context, unit, x, y, from, MidY + offset, Width - from, 1);
    });
    Lines(up).forEach(function (offset) {
      Fill(context, unit, x, y, MidX + offset, 0, 1, MidY + Past(horizontal, offset, left, right) + 1);
    });
    Lines(down).forEach(function (offset) {
      var from = MidY - Past(horizontal, offset, left, right);
      Fill(context, unit, x, y, MidX + offset, from, 1, Height - from);
    });
  }

  // Light, medium and dark shade: a quarter, a half and three quarters of the pixels.
  function Shade(context, unit, x, y, level) {
    for (var row = 0; row < Height; ++row)
      for (var column = 0; column < Width; ++column) {
        var quarter = (column + 2 * (row % 2)) % 4 === 0;
        var lit = level === 1 ? quarter : level === 2 ? (row + column) % 2 === 0 : !quarter;
        if (lit) Fill(context, unit, x, y, column, row, 1, 1);
      }
  }

  return {
    // Draws a glyph's lit pixels in the context's fill style; the background is done.
    Draw: function (context, unit, x, y, glyph, character) {
      if (glyph === 0 || glyph === 0x20 || glyph === 0xff) return;
      if (glyph === 0xdb) return Fill(context, unit, x, y, 0, 0, Width, Height);
      if (glyph === 0xdc) return Fill(context, unit, x, y, 0, Height / 2, Width, Height / 2);
      if (glyph === 0xdf) return Fill(context, unit, x, y, 0, 0, Width, Height / 2);
      if (glyph === 0xdd) return Fill(context, unit, x, y, 0, 0, MidX, Height);
      if (glyph === 0xde) return Fill(context, unit, x, y, MidX, 0, Width - MidX, Height);
      if (glyph >= 0xb0 && glyph <= 0xb2) return Shade(context, unit, x, y, glyph - 0xaf);
      if (glyph >= 0xb3 && glyph <= 0xda) return Box(context, unit, x, y, Arms.substr((glyph - 0xb3) * 4, 4));
      var index = BitmapNames.indexOf(String.fromCharCode(glyph));
      if (glyph < 0x80 && index >= 0) return Bitmap(context, unit, x, y, index);
      context.font = 14 * unit + 'px monospace';
      context.textAlign = 'center';
      context.textBaseline = 'middle';
      context.fillText(String.fromCodePoint(character), x + (Width * unit) / 2, y + (Height * unit) / 2);
    },
  };
})();
