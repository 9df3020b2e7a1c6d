// The 80x25 text screen on the canvas #screen: cells of nine by sixteen font pixels in
// the VGA colours, the cursor as the PC's underline. The screen is drawn in the part of
// the window #stage leaves it, centred, at the largest whole number of device pixels a
// font pixel that fits, on a canvas of exactly the picture's device pixels placed on
// whole device pixels, so every line has one width at any pixel ratio or zoom. Only a
// stage too small for one device pixel a font pixel shrinks it, smoothly. On a touch
// layout the canvas shows only the parts the game draws, arranged to fill the stage.
var PageScreen = (function () {
  var Columns = 80, Rows = 25, Width = 9, Height = 16;
  var DigitHeight = 10, Legible = 12;  // font pixels of a digit; CSS pixels it needs
  function Cells(left, top, right, bottom) { return { left: left, top: top, right: right, bottom: bottom }; }
  var Whole = Cells(1, 1, Columns, Rows);
  var Well = Cells(10, 1, 27, 22), ScoreWindow = Cells(30, 1, 45, 5), ScoreField = Cells(60, 24, 64, 24);
  // What the canvas shows: parts of the screen, each placed at x, y (font pixels) and
  // drawn `scale` times as large; the score grows until its digits can be read.
  var Screen = { width: 720, height: 400, parts: [{ cells: Whole, x: 0, y: 0, scale: 1 }] };
  var Arrangements = [
    // The SCORE window right of the well as on the screen, the score under it.
    { width: 324, height: 352, parts: [{ cells: Well, x: 0, y: 0, scale: 1 }, { cells: ScoreWindow, x: 180, y: 0, scale: 1 },
                                       { cells: ScoreField, x: 207, y: 96, scale: 2, legible: true }] },
    // For a tall narrow stage, the SCORE window and the score over the well.
    { width: 243, height: 440, parts: [{ cells: ScoreWindow, x: 0, y: 0, scale: 1 },
                                       { cells: ScoreField, x: 153, y: 24, scale: 2, legible: true },
                                       { cells: Well, x: 0, y: 88, scale: 1 }] },
  ];
  var canvas = document.getElementById('screen');
  var cursor = document.getElementById('cursor');
  var stage = document.getElementById('stage');
  var context = canvas.getContext('2d', { alpha: false });
  var glyphs = new Uint8Array(Columns * Rows).fill(0x20);
  var attrs = new Uint8Array(Columns * Rows).fill(0x07);
  var characters = new Uint32Array(Columns * Rows).fill(0x20);
  var colours = [];
  var cursorColumn = 1, cursorRow = 1;
  var cropped = false;    // a touch layout: only the game's parts shown
  var spilled = false;    // a cell outside them was drawn: the whole screen is shown
  var placed = [];        // the parts on the canvas: { cells, x, y (canvas pixels), unit }
  var unit = 1;           // canvas pixels per font pixel
  var canvasX = 0, canvasY = 0;  // the canvas's place in the window, in canvas pixels
  var cssPerPixel = 1;    // CSS pixels per canvas pixel
  var scoreText = '';     // the score field's characters as last drawn
  var onScore = null;

  function Inside(cells, column, row) {
    return column >= cells.left && column <= cells.right && row >= cells.top && row <= cells.bottom;
  }

  // The part that shows a cell, or null.
  function PartOf(column, row) {
    for (var at = 0; at < placed.length; ++at) if (Inside(placed[at].cells, column, row)) return placed[at];
    return null;
  }

  function DrawCell(index) {
    var column = (index % Columns) + 1, row = Math.floor(index / Columns) + 1, part = PartOf(column, row);
    if (!part) return;
    var x = part.x + (column - part.cells.left) * Width * part.unit, y = part.y + (row - part.cells.top) * Height * part.unit;
    context.fillStyle = colours[attrs[index] >> 4];
    context.fillRect(x, y, Width * part.unit, Height * part.unit);
    context.fillStyle = colours[attrs[index] & 15];
    PageGlyphs.Draw(context, part.unit, x, y, glyphs[index], characters[index]);
  }

  // The PC's cursor: the two bottom pixel rows of its cell, in the cell's foreground.
  // It is sized and placed in canvas pixels and scaled to CSS pixels as a whole, so its
  // edges fall on the canvas's pixels at any ratio. Its style is written only when it
  // changes: a step of the fall leaves it where it was.
  var cursorLook = '';
  function PlaceCursor() {
    var index = (cursorRow - 1) * Columns + cursorColumn - 1, part = PartOf(cursorColumn, cursorRow);
    var look = part ? [cssPerPixel, canvasX, canvasY, part.x, part.y, part.unit, cursorColumn, cursorRow,
                       colours[attrs[index] & 15]].join() : 'none';
    if (look === cursorLook) return;
    cursorLook = look;
    cursor.style.display = part ? '' : 'none';
    if (!part) return;
    var x = canvasX + part.x + (cursorColumn - part.cells.left) * Width * part.unit;
    var y = canvasY + part.y + ((cursorRow - part.cells.top) * Height + 14) * part.unit;
    cursor.style.transform = 'scale(' + cssPerPixel + ') translate(' + x + 'px, ' + y + 'px)';
    cursor.style.width = Width * part.unit + 'px';
    cursor.style.height = 2 * part.unit + 'px';
    cursor.style.background = colours[attrs[index] & 15];
  }

  // Device pixels a font pixel the arrangement fits in width by height.
  function Fit(arrangement, width, height) {
    return Math.floor(Math.min(width / arrangement.width, height / arrangement.height));
  }

  // Places the parts of `shown` on the canvas at the present unit; the score's digits
  // grow, up to its part's scale, until they are Legible CSS pixels tall, centred in
  // the room that scale leaves.
  function Place(shown) {
    placed = shown.parts.map(function (part) {
      var scale = part.legible ? Math.min(part.scale, Math.ceil(Legible / (DigitHeight * unit * cssPerPixel))) : part.scale;
      var spare = (part.scale - scale) * unit / 2;
      return { cells: part.cells, unit: unit * scale,
               x: part.x * unit + Math.round(spare * (part.cells.right - part.cells.left + 1) * Width),
               y: part.y * unit + Math.round(spare * (part.cells.bottom - part.cells.top + 1) * Height) };
    });
  }

  // Tells the watcher where the picture is: the canvas, each part, and where cell 1,1
  // would be as the well (or the whole screen) is drawn, from which the tests find cells.
  function Tell() {
    var first = placed.filter(function (part) { return part.cells === Whole || part.cells === Well; })[0];
    PageWatch.Layout({ x: canvasX, y: canvasY, width: canvas.width, height: canvas.height, unit: unit,
                       cssPerPixel: cssPerPixel, shown: first.cells,
                       origin: [canvasX + first.x - (first.cells.left - 1) * Width * unit,
                                canvasY + first.y - (first.cells.top - 1) * Height * unit],
                       parts: placed.map(function (part) {
                         return { cells: part.cells, x: canvasX + part.x, y: canvasY + part.y, unit: part.unit };
                       }) });
  }

  function Layout() {
    var ratio = window.devicePixelRatio || 1;
    var room = stage.getBoundingClientRect();
    // The stage in device pixels, rounded inwards.
    var left = Math.ceil(room.left * ratio), top = Math.ceil(room.top * ratio);
    var width = Math.floor(room.right * ratio) - left, height = Math.floor(room.bottom * ratio) - top;
    var shown = Screen;  // or the arrangement that fits the largest unit, the first of equals
    if (cropped && !spilled)
      shown = Arrangements.reduce(function (best, next) { return Fit(next, width, height) > Fit(best, width, height) ? next : best; });
    unit = Fit(shown, width, height);
    var sharp = unit >= 1;
    if (!sharp) unit = 1;
    var across = shown.width * unit, down = shown.height * unit;
    if (sharp) {
      cssPerPixel = 1 / ratio;
      canvasX = left + Math.floor((width - across) / 2);
      canvasY = top + Math.floor((height - down) / 2);
    } else {
      cssPerPixel = Math.max(Math.min(room.width / across, room.height / down), 0.01);
      canvasX = (room.left + (room.width - across * cssPerPixel) / 2) / cssPerPixel;
      canvasY = (room.top + (room.height - down * cssPerPixel) / 2) / cssPerPixel;
    }
    Place(shown);
    canvas.width = across;
    canvas.height = down;
    // Placed and scaled as a whole, as the cursor is: a CSS length rounds to a 64th of a
    // CSS pixel, which at most ratios is no whole device pixel.
    var style = canvas.style;
    style.width = across + 'px';
    style.height = down + 'px';
    style.transform = 'scale(' + cssPerPixel + ') translate(' + canvasX + 'px, ' + canvasY + 'px)';
    style.imageRendering = sharp ? 'pixelated' : 'auto';
    Tell();
    if (!colours.length) return;
    context.fillStyle = colours[0];
    context.fillRect(0, 0, across, down);
    for (var index = 0; index < Columns * Rows; ++index) DrawCell(index);
    cursorLook = '';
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

  // A cell the touch layout would hide and that is not the cleared black.
  function Spills(index, glyph, attr) {
    var column = (index % Columns) + 1, row = Math.floor(index / Columns) + 1;
    if (Inside(Well, column, row) || Inside(ScoreWindow, column, row) || Inside(ScoreField, column, row)) return false;
    return attr >> 4 !== 0 || !(glyph === 0 || glyph === 0x20 || glyph === 0xff);
  }

  // Tells the watcher of the score when the score field's characters change.
  function ReadScore() {
    var text = '';
    for (var column = ScoreField.left; column <= ScoreField.right; ++column)
      text += String.fromCodePoint(characters[(ScoreField.top - 1) * Columns + column - 1]);
    if (text === scoreText) return;
    scoreText = text;
    if (onScore) onScore(text.trim());
  }

  return {
    SetPalette: function (rgb) {
      colours = Array.prototype.map.call(rgb, function (value) {
        return '#' + (0x1000000 + value).toString(16).slice(1);
      });
      Layout();
    },
    // Shows only the parts the game draws (true), or the whole screen.
    Crop: function (crop) {
      cropped = crop;
      Layout();
    },
    Layout: Layout,
    // Calls `watch` with the score's text each time the game writes another.
    WatchScore: function (watch) { onScore = watch; },
    // Cells as two words each (see page.h), and where the cursor is now.
    Draw: function (cells, column, row) {
      PageWatch.Frame(cells.length / 2);
      var spill = false, score = false;
      for (var at = 0; at < cells.length; at += 2) {
        var index = ((cells[at] >> 8) & 0xff) * Columns - Columns + (cells[at] & 0xff) - 1;
        glyphs[index] = (cells[at] >> 16) & 0xff;
        attrs[index] = cells[at] >>> 24;
        characters[index] = cells[at + 1];
        if (!spilled && Spills(index, glyphs[index], attrs[index])) spill = true;
        if (Inside(ScoreField, (index % Columns) + 1, Math.floor(index / Columns) + 1)) score = true;
        DrawCell(index);
      }
      cursorColumn = column;
      cursorRow = row;
      if (score) ReadScore();
      if (spill) {
        spilled = true;
        if (cropped) return Layout();
      }
      PlaceCursor();
    },
  };
})();
