// The 80x25 text screen on the canvas #screen: cells of nine by sixteen pixels in the
// VGA colours, the cursor as the PC's underline. The canvas is scaled by a whole factor
// to fit the window, or shrunk smoothly when even the factor 1 does not fit, and drawn
// at the display's own pixels so that the cells stay sharp.
var PageScreen = (function () {
  var Columns = 80, Rows = 25, Width = 9, Height = 16;
  var canvas = document.getElementById('screen');
  var cursor = document.getElementById('cursor');
  var context = canvas.getContext('2d', { alpha: false });
  var glyphs = new Uint8Array(Columns * Rows).fill(0x20);
  var attrs = new Uint8Array(Columns * Rows).fill(0x07);
  var characters = new Uint32Array(Columns * Rows).fill(0x20);
  var colours = [];
  var cursorColumn = 1, cursorRow = 1;
  var unit = 1;  // device pixels per font pixel

  function DrawCell(index) {
    var x = (index % Columns) * Width * unit, y = Math.floor(index / Columns) * Height * unit;
    context.fillStyle = colours[attrs[index] >> 4];
    context.fillRect(x, y, Width * unit, Height * unit);
    context.fillStyle = colours[attrs[index] & 15];
    PageGlyphs.Draw(context, unit, x, y, glyphs[index], characters[index]);
  }

  // The PC's cursor: the two bottom pixel rows of its cell, in the cell's foreground.
  function PlaceCursor(scale) {
    var index = (cursorRow - 1) * Columns + cursorColumn - 1;
    cursor.style.left = (cursorColumn - 1) * Width * scale + 'px';
    cursor.style.top = ((cursorRow - 1) * Height + 14) * scale + 'px';
    cursor.style.width = Width * scale + 'px';
    cursor.style.height = 2 * scale + 'px';
    cursor.style.background = colours[attrs[index] & 15];
  }

  var scale = 1;  // CSS pixels per font pixel
  function Layout() {
    var room = document.documentElement.clientHeight;
    Array.prototype.forEach.call(document.querySelectorAll('.beside'), function (element) {
      room -= element.offsetHeight;
    });
    var fit = Math.min(document.documentElement.clientWidth / (Columns * Width), room / (Rows * Height));
    scale = fit >= 1 ? Math.floor(fit) : Math.max(fit, 0.1);
    // At least one canvas pixel a device pixel: sharp at a whole ratio, shrunk smoothly
    // by the browser otherwise.
    unit = Math.max(1, Math.ceil(scale * (window.devicePixelRatio || 1) - 1e-6));
    canvas.width = Columns * Width * unit;
    canvas.height = Rows * Height * unit;
    canvas.style.width = Columns * Width * scale + 'px';
    canvas.style.height = Rows * Height * scale + 'px';
    if (!colours.length) return;
    for (var index = 0; index < Columns * Rows; ++index) DrawCell(index);
    PlaceCursor(scale);
  }
  window.addEventListener('resize', Layout);
  Layout();

  return {
    SetPalette: function (rgb) {
      colours = Array.prototype.map.call(rgb, function (value) {
        return '#' + (0x1000000 + value).toString(16).slice(1);
      });
      Layout();
    },
    // Cells as two words each (see page.h), and where the cursor is now.
    Draw: function (cells, column, row) {
      PageTimeline.Present(cells.length / 2);
      for (var at = 0; at < cells.length; at += 2) {
        var index = ((cells[at] >> 8) & 0xff) * Columns - Columns + (cells[at] & 0xff) - 1;
        glyphs[index] = (cells[at] >> 16) & 0xff;
        attrs[index] = cells[at] >>> 24;
        characters[index] = cells[at + 1];
        DrawCell(index);
      }
      cursorColumn = column;
      cursorRow = row;
      PlaceCursor(scale);
    },
  };
})();
