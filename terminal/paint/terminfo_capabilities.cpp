#include "terminfo_capabilities.h"

#include <curses.h>  // use_tioctl, use_env; only the terminfo part of the library is linked
#include <strings.h>
#include <term.h>

#include <cstdlib>
#include <cstring>

#include "leavable_capabilities.h"
#include "terminfo_parameters.h"

namespace {

// Pass the names to the library as char*: macOS declares them so, ncurses const char*.
char* Name(const char* name) { return const_cast<char*>(name); }

const char* String(const char* name) {
  char* value = tigetstr(Name(name));
  return value == nullptr || value == reinterpret_cast<char*>(-1) || *value == '\0' ? nullptr
                                                                                    : value;
}

int Number(const char* name) {
  const int value = tigetnum(Name(name));
  return value > 0 ? value : 0;
}

bool Flag(const char* name) { return tigetflag(Name(name)) > 0; }

// Read a capability the game fills with numbers, or null where it takes a string,
// which the library would read from a number.
const char* Filled(const char* name) {
  const char* value = String(name);
  return TakesOnlyNumbers(value) ? value : nullptr;
}

// Read the first of two capabilities the entry has.
const char* Either(const char* best, const char* next) {
  const char* value = String(best);
  return value != nullptr ? value : String(next);
}

}  // namespace

bool LoadCapabilities(int fd, Capabilities& caps) {
#ifdef TRIVEL_HAVE_USE_TIOCTL
  use_tioctl(TRUE);  // the size the terminal reports wins over LINES and COLUMNS
#else
  // Take the entry's own size where there is no way to say so (macOS, NetBSD): the
  // device puts the terminal's report and then LINES and COLUMNS before it.
  use_env(FALSE);
#endif
  int error = 0;
  caps = Capabilities{};
  // Give a hard-copy terminal (a printer), which has an entry, nothing to paint with.
  if (setupterm(nullptr, fd, &error) != OK) return error == 1;
  caps.Address = Filled("cup");
  caps.Cuf1 = String("cuf1");
  caps.Cuf = Filled("cuf");
  caps.Cub1 = String("cub1");
  caps.Cub = Filled("cub");
  caps.Cud1 = String("cud1");
  caps.Cud = Filled("cud");
  caps.Cuu1 = String("cuu1");
  caps.Cuu = Filled("cuu");
  caps.Hpa = Filled("hpa");
  caps.Vpa = Filled("vpa");
  caps.Cr = String("cr");
  caps.Clear = String("clear");
  caps.Reset = String("sgr0");
  caps.SetAll = Filled("sgr");
  caps.Bold = String("bold");
  caps.Reverse = Either("rev", "smso");  // standout is reverse video where rev is missing
  caps.Foreground = Filled("setaf");
  caps.Background = Filled("setab");
  if (caps.Foreground == nullptr || caps.Background == nullptr) {
    caps.Foreground = Filled("setf");
    caps.Background = Filled("setb");
    caps.ColoursInPcOrder = true;
  }
  if (caps.Foreground != nullptr && caps.Background != nullptr) caps.Colours = Number("colors");
  caps.DefaultColours = String("op");
  caps.DirectColour = caps.Colours > 256 && (Flag("RGB") || caps.Colours >= 1 << 24);
  caps.IsoDirectColour = Flag("Tc");
  caps.BackColourErase = Flag("bce");
  caps.MoveInStandout = Flag("msgr");
  caps.LineSetOn = String("smacs");
  caps.LineSetOff = String("rmacs");
  caps.LineSetEnable = String("enacs");
  caps.LineChars = String("acsc");
  caps.AutoMargin = Flag("am");
  caps.LateWrap = Flag("xenl");
  caps.KeyUp = String("kcuu1");
  caps.KeyDown = String("kcud1");
  caps.KeyLeft = String("kcub1");
  caps.KeyRight = String("kcuf1");
  caps.Bell = Either("bel", "flash");
  const char* name = std::getenv("TERM");
  if (name != nullptr && std::strncmp(name, "linux", 5) == 0) {  // linux, linux-16color, ...
    caps.BellTone = LinuxBellTone;
    caps.BellToneBack = LinuxBellToneBack;
  }
  caps.EntryColumns = Number("cols");
  caps.EntryRows = Number("lines");
  caps = WithLeavableSettings(caps);
  return true;
}

bool TellsDirectColour(const char* colourTerm, const char* screenSession) {
  if (screenSession != nullptr && *screenSession != '\0') return false;
  return colourTerm != nullptr &&
         (strcasecmp(colourTerm, "truecolor") == 0 || strcasecmp(colourTerm, "24bit") == 0);
}

Capabilities WithDirectColour(const Capabilities& caps, bool told) {
  if (caps.DirectColour || caps.Colours == 0 ||
      !(caps.IsoDirectColour || (told && caps.Colours >= 256)))
    return caps;
  Capabilities direct = caps;
  // Send the colour's red, green and blue bytes in decimal.
  direct.Foreground = "\033[38;2;%p1%{65536}%/%d;%p1%{256}%/%{255}%&%d;%p1%{255}%&%dm";
  direct.Background = "\033[48;2;%p1%{65536}%/%d;%p1%{256}%/%{255}%&%d;%p1%{255}%&%dm";
  direct.ColoursInPcOrder = false;
  direct.DirectColour = true;
  return direct;
}
