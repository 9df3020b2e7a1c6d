// The 80x25 text screen on the canvas #screen: cells of nine by sixteen font pixels in
// the VGA colours, the cursor as the PC's underline. The screen is drawn in the part of
// the window #stage leaves it, centred, at the largest whole number of device pixels a
// font pixel that fits, on a canvas of exactly the screen's device pixels placed on
// whole device pixels, so every line has one width at any pixel ratio or zoom. Only a
// stage too small for one device pixel a font pixel shrinks it, smoothly.
var PageScreen = (function () {
  var Columns = 80, Rows = 25, Width = 9, Height = 16;
  // What a phone may show of the screen: the game draws nothing outside these cells.
  var Used = { left: 9, top: 1, right: 65, bottom: 24 };
  var Whole = { left: 1, top: 1, right: Columns, bottom: Rows };
  var canvas = document.getElementById('screen');
  var cursor = document.getElementById('cursor');
  var stage = document.getElementById('stage');
  var context = canvas.getContext('2d', { alpha: false });
  var glyphs = new Uint8Array(Columns * Rows).fill(0x20);
  var attrs = new Uint8Array(Columns * Rows).fill(0x07);
  var characters = new Uint32Array(Columns * Rows).fill(0x20);
  var colours = [];
  var cursorColumn = 1, cursorRow = 1;
  var cropped = false;    // a phone's layout: only the used cells shown
  var spilled = false;    // a cell outside them was drawn: the whole screen is shown
  var shown = Whole;      // the cells on the canvas
  var unit = 1;           // canvas pixels per font pixel
  var originX = 0, originY = 0;  // canvas pixels of the top-left of cell 1,1
  var canvasX = 0, canvasY = 0;  // the canvas's place in the window, in canvas pixels
  var cssPerPixel = 1;    // CSS pixels per canvas pixel

  function Inside(index) {
    var column = (index % Columns) + 1, row = Math.floor(index / Columns) + 1;
    return column >= shown.left && column <= shown.right && row >= shown.top && row <= shown.bottom;
  }

  function DrawCell(index) {
    if (!Inside(index)) return;
    var x = originX + (index % Columns) * Width * unit, y = originY + Math.floor(index / Columns) * Height * unit;
    context.fillStyle = colours[attrs[index] >> 4];
    context.fillRect(x, y, Width * unit, Height * unit);
    context.fillStyle = colours[attrs[index] & 15];
    PageGlyphs.Draw(context, unit, x, y, glyphs[index], characters[index]);
  }

  // The PC's cursor: the two bottom pixel rows of its cell, in the cell's foreground.
  // It is sized and placed in canvas pixels and scaled to CSS pixels as a whole, so its
  // edges fall on the canvas's pixels at any ratio. Its style is written only when it
  // changes: a step of the fall leaves it where it was.
  var cursorLook = '';
  function PlaceCursor() {
    var index = (cursorRow - 1) * Columns + cursorColumn - 1;
    var x = canvasX + originX + (cursorColumn - 1) * Width * unit;
    var y = canvasY + originY + ((cursorRow - 1) * Height + 14) * unit;
    var transform = 'scale(' + cssPerPixel + ') translate(' + x + 'px, ' + y + 'px)';
    var look = [transform, unit, Inside(index), colours[attrs[index] & 15]].join();
    if (look === cursorLook) return;
    cursorLook = look;
    cursor.style.display = Inside(index) ? '' : 'none';
    cursor.style.transform = transform;
    cursor.style.width = Width * unit + 'px';
    cursor.style.height = 2 * unit + 'px';
    cursor.style.background = colours[attrs[index] & 15];
  }

  function Layout() {
    var ratio = window.devicePixelRatio || 1;
    var room = stage.getBoundingClientRect();
    shown = cropped && !spilled ? Used : Whole;
    var columns = shown.right - shown.left + 1, rows = shown.bottom - shown.top + 1;
    // The stage in device pixels, rounded inwards.
    var left = Math.ceil(room.left * ratio), top = Math.ceil(room.top * ratio);
    var width = Math.floor(room.right * ratio) - left, height = Math.floor(room.bottom * ratio) - top;
    unit = Math.floor(Math.min(width / (columns * Width), height / (rows * Height)));
    var sharp = unit >= 1;
    if (!sharp) unit = 1;
    var across = columns * Width * unit, down = rows * Height * unit;
    if (sharp) {
      cssPerPixel = 1 / ratio;
      canvasX = left + Math.floor((width - across) / 2);
      canvasY = top + Math.floor((height - down) / 2);
    } else {
      cssPerPixel = Math.max(Math.min(room.width / across, room.height / down), 0.01);
      canvasX = (room.left + (room.width - across * cssPerPixel) / 2) / cssPerPixel;
      canvasY = (room.top + (room.height - down * cssPerPixel) / 2) / cssPerPixel;
    }
    canvas.width = across;
    canvas.height = down;
    // Placed and scaled as a whole, as the cursor is: a CSS length rounds to a 64th of a
    // CSS pixel, which at most ratios is no whole device pixel.
    var style = canvas.style;
    style.width = across + 'px';
    style.height = down + 'px';
    style.transform = 'scale(' + cssPerPixel + ') translate(' + canvasX + 'px, ' + canvasY + 'px)';
    style.imageRendering = sharp ? 'pixelated' : 'auto';
    originX = -(shown.left - 1) * Width * unit;
    originY = -(shown.top - 1) * Height * unit;
    PageWatch.Layout({ x: canvasX, y: canvasY, unit: unit, cssPerPixel: cssPerPixel, shown: shown,
                          origin: [canvasX + originX, canvasY + originY] });
    if (!colours.length) return;
    for (var index = 0; index < Columns * Rows; ++index) DrawCell(index);
    PlaceCursor();
  }

  if (window.ResizeObserver) new ResizeObserver(function () { Layout(); }).observe(stage);
  window.addEventListener('resize', Layout);
  // A window moved to a display of another ratio need not change its size.
  (function WatchRatio() {
    if (!window.matchMedia) return;
    matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)').addEventListener('change', function () {
      Layout();
      WatchRatio();
    }, { once: true });
  })();
  Layout();

  // A cell the phone's crop would hide and that is not the cleared black.
  function Spills(index, glyph, attr) {
    var column = (index % Columns) + 1, row = Math.floor(index / Columns) + 1;
    if (column >= Used.left && column <= Used.right && row >= Used.top && row <= Used.bottom) return false;
    return attr >> 4 !== 0 || !(glyph === 0 || glyph === 0x20 || glyph === 0xff);
  }

  return {
    SetPalette: function (rgb) {
      colours = Array.prototype.map.call(rgb, function (value) {
        return '#' + (0x1000000 + value).toString(16).slice(1);
      });
      Layout();
    },
    // Shows only the cells the game uses (true), or the whole screen.
    Crop: function (crop) {
      cropped = crop;
      Layout();
    },
    Layout: Layout,
    // Cells as two words each (see page.h), and where the cursor is now.
    Draw: function (cells, column, row) {
      PageWatch.Frame(cells.length / 2);
      var spill = false;
      for (var at = 0; at < cells.length; at += 2) {
        var index = ((cells[at] >> 8) & 0xff) * Columns - Columns + (cells[at] & 0xff) - 1;
        glyphs[index] = (cells[at] >> 16) & 0xff;
        attrs[index] = cells[at] >>> 24;
        characters[index] = cells[at + 1];
        if (!spilled && Spills(index, glyphs[index], attrs[index])) spill = true;
        DrawCell(index);
      }
      cursorColumn = column;
      cursorRow = row;
      if (spill) {
        spilled = true;
        if (cropped) return Layout();
      }
      PlaceCursor();
    },
  };
})();
