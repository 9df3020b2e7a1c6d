#include "browser_keys.h"

#include "pc_key_codes.h"

int BrowserKey(int key, int modifiers) {
  if (key < 0 || key > 0xFF) return -1;
  const Modifiers held{.Shift = (modifiers & BrowserShift) != 0,
                       .Ctrl = (modifiers & BrowserCtrl) != 0,
                       .Alt = (modifiers & BrowserAlt) != 0};
  const Keystroke stroke = PcKeystroke(static_cast<PcKey>(key), held);
  if (stroke == Keystroke{}) return -1;
  return stroke.Char | stroke.Scan << 21;
}
