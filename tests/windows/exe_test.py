#!/usr/bin/env python3
"""trivel.exe is one file to copy: it loads no DLL but the ones every Windows has."""

import os
import re
import subprocess

import wine_case
from wine_case import WineCase

SYSTEM_DLLS = {"kernel32.dll", "msvcrt.dll", "bcrypt.dll"}


class ExeTest(WineCase):
    def test_the_exe_imports_only_system_dlls(self):
        dump = subprocess.run([os.environ["TRIVEL_OBJDUMP"], "-p", self.binary],
                              capture_output=True, text=True, check=True).stdout
        imports = {name.lower() for name in re.findall(r"DLL Name: (\S+)", dump)}
        self.assertIn("kernel32.dll", imports, dump[:2000])
        self.assertLessEqual(imports, SYSTEM_DLLS)


if __name__ == "__main__":
    wine_case.main()
