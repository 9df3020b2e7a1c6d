// The 80x25 text screen on the canvas #screen: cells of nine by sixteen font pixels in
// the VGA colours, the cursor as the PC's underline. The canvas covers the window at
// the display's own pixels, and the screen is drawn into the part #stage leaves it,
// centred, at the largest whole number of device pixels a font pixel that fits, so
// every line has one width at any pixel ratio or zoom. Only a stage too small for one
// device pixel a font pixel gets a canvas of the screen's size, shrunk smoothly.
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
  var cssPerPixel = 1;    // CSS pixels per canvas pixel
  var deviceSize = null;  // the canvas's box in device pixels, when the browser says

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
  // edges fall on the canvas's pixels at any ratio.
  function PlaceCursor() {
    var index = (cursorRow - 1) * Columns + cursorColumn - 1;
    var box = canvas.getBoundingClientRect();
    var x = box.left / cssPerPixel + originX + (cursorColumn - 1) * Width * unit;
    var y = box.top / cssPerPixel + originY + ((cursorRow - 1) * Height + 14) * unit;
    cursor.style.display = Inside(index) ? '' : 'none';
    cursor.style.transform = 'scale(' + cssPerPixel + ') translate(' + x + 'px, ' + y + 'px)';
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
    var style = canvas.style;
    if (unit >= 1) {
      // The window in whole device pixels: a canvas of a fractional size would be
      // resampled by a fraction of a pixel.
      var view = document.documentElement;
      var across = Math.floor(view.clientWidth * ratio + 1e-6), down = Math.floor(view.clientHeight * ratio + 1e-6);
      style.left = style.top = '0';
      style.width = across / ratio + 'px';
      style.height = down / ratio + 'px';
      var size = deviceSize || [across, down];
      canvas.width = size[0];
      canvas.height = size[1];
      cssPerPixel = 1 / ratio;
      originX = left + Math.floor((width - columns * Width * unit) / 2) - (shown.left - 1) * Width * unit;
      originY = top + Math.floor((height - rows * Height * unit) / 2) - (shown.top - 1) * Height * unit;
    } else {
      unit = 1;
      var fit = Math.min(room.width / (columns * Width), room.height / (rows * Height));
      canvas.width = columns * Width;
      canvas.height = rows * Height;
      cssPerPixel = Math.max(fit, 0.01);
      style.width = columns * Width * cssPerPixel + 'px';
      style.height = rows * Height * cssPerPixel + 'px';
      style.left = room.left + (room.width - columns * Width * cssPerPixel) / 2 + 'px';
      style.top = room.top + (room.height - rows * Height * cssPerPixel) / 2 + 'px';
      originX = -(shown.left - 1) * Width;
      originY = -(shown.top - 1) * Height;
    }
    PageTimeline.Layout({ x: originX + (shown.left - 1) * Width * unit, y: originY + (shown.top - 1) * Height * unit,
                          unit: unit, cssPerPixel: cssPerPixel, shown: shown, origin: [originX, originY] });
    if (!colours.length) return;
    for (var index = 0; index < Columns * Rows; ++index) DrawCell(index);
    PlaceCursor();
  }

  // The browser tells the canvas's exact size in device pixels where it can; then a
  // canvas pixel is a device pixel whatever the ratio's rounding.
  if (window.ResizeObserver) {
    var observer = new ResizeObserver(function (entries) {
      entries.forEach(function (entry) {
        if (entry.target !== canvas) return;
        var box = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
        // (Chromium under an emulated pixel ratio reports CSS pixels here: not trusted
        // when it is not near the ratio's size.)
        var ratio = window.devicePixelRatio || 1;
        var near = box && Math.abs(box.inlineSize - canvas.clientWidth * ratio) < 1 &&
                   Math.abs(box.blockSize - canvas.clientHeight * ratio) < 1;
        deviceSize = near && canvas.style.left === '0px' ? [box.inlineSize, box.blockSize] : null;
      });
      Layout();
    });
    try {
      observer.observe(canvas, { box: 'device-pixel-content-box' });
    } catch (error) {
      observer.observe(canvas);
    }
    observer.observe(stage);
  }
  window.addEventListener('resize', Layout);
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
      PageTimeline.Present(cells.length / 2);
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
