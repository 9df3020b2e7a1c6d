#!/usr/bin/env python3
"""trivel.exe as Windows shows it and as a player downloads it: one file that loads no
DLL but the ones every Windows has; its version details, icon and manifest read back
from the exe (icoutils' wrestool); and the zip with the exe, a README.txt and the
licence in Windows line endings, whose exe runs."""

import os
import re
import shutil
import struct
import subprocess
import tempfile
import xml.etree.ElementTree as ElementTree
import zipfile

import wine_case
from wine_case import WineCase

SYSTEM_DLLS = {"kernel32.dll", "msvcrt.dll", "bcrypt.dll"}
ICON_SIZES = (16, 32, 48, 256)
# The Windows versions a manifest names by these ids: 7, 8, 8.1, and 10 and 11.
WINDOWS_7_TO_11 = {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                   "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def build_folder():
    return os.environ["TRIVEL_WINDOWS_BUILD"]


def licence():
    with open(os.path.join(SOURCE, "LICENSE"), "rb") as text:
        return text.read()


def resource(exe, kind, raw=True):
    """The bytes of the exe's resource of `kind` (a number or a wrestool type name)."""
    return subprocess.run(["wrestool", "--extract", f"--type={kind}", *(["--raw"] if raw else []),
                           exe], capture_output=True, check=True).stdout


def version_strings(block):
    """{key: value} of the version resource's string table."""
    text = block.decode("utf-16-le", errors="replace")
    keys = ("ProductName", "ProductVersion", "FileDescription", "FileVersion", "InternalName",
            "OriginalFilename", "LegalCopyright")
    return {key: found.group(1) for key in keys
            if (found := re.search(key + "\0+([^\0]+)", text))}


def icon_entries(ico):
    """{size in pixels: image bytes} of an .ico file."""
    _, kind, count = struct.unpack_from("<HHH", ico)
    assert kind == 1, "an icon"
    entries = {}
    for index in range(count):
        width, height, _, _, _, _, length, offset = struct.unpack_from("<BBBBHHII", ico, 6 + 16 * index)
        assert width == height
        entries[width or 256] = ico[offset:offset + length]
    return entries


class ExeTest(WineCase):
    def test_the_exe_imports_only_system_dlls(self):
        dump = subprocess.run([os.environ["TRIVEL_OBJDUMP"], "-p", self.binary],
                              capture_output=True, text=True, check=True).stdout
        imports = {name.lower() for name in re.findall(r"DLL Name: (\S+)", dump)}
        self.assertIn("kernel32.dll", imports, dump[:2000])
        self.assertLessEqual(imports, SYSTEM_DLLS)

    def test_the_version_details_name_the_game_its_version_and_licence(self):
        block = resource(self.binary, 16)
        version = os.environ["TRIVEL_VERSION"]
        copyright_line = next(line for line in licence().decode().splitlines()
                              if line.startswith("Copyright "))
        strings = version_strings(block)
        self.assertEqual(strings, {
            "ProductName": "trivel", "ProductVersion": version,
            "FileDescription": "trivel, a falling-gem puzzle game for the console",
            "FileVersion": version, "InternalName": "trivel", "OriginalFilename": "trivel.exe",
            "LegalCopyright": copyright_line})
        fixed = block.index(struct.pack("<I", 0xFEEF04BD))
        file_high, file_low, product_high, product_low = struct.unpack_from("<IIII", block, fixed + 8)
        numbers = [int(part) for part in version.split(".")] + [0]
        self.assertEqual((file_high, file_low), (numbers[0] << 16 | numbers[1],
                                                  numbers[2] << 16 | numbers[3]))
        self.assertEqual((product_high, product_low), (file_high, file_low))

    def test_the_icon_holds_the_drawn_sizes(self):
        entries = icon_entries(resource(self.binary, "group_icon", raw=False))
        self.assertEqual(sorted(entries), list(ICON_SIZES))
        for size in ICON_SIZES:
            with open(os.path.join(build_folder(), "icons", f"trivel-{size}.png"), "rb") as png:
                self.assertEqual(entries[size], png.read(), f"the {size} px icon as drawn")

    def test_the_manifest_runs_as_invoker_on_windows_7_to_11(self):
        manifest = ElementTree.fromstring(resource(self.binary, 24))
        levels = [element.get("level") for element in manifest.iter()
                  if element.tag.endswith("requestedExecutionLevel")]
        self.assertEqual(levels, ["asInvoker"])
        systems = {element.get("Id") for element in manifest.iter()
                   if element.tag.endswith("supportedOS")}
        self.assertEqual(systems, WINDOWS_7_TO_11)


class ZipTest(WineCase):
    def test_the_zip_holds_the_exe_its_readme_and_licence_and_its_exe_runs(self):
        release = f"trivel-{os.environ['TRIVEL_VERSION']}-windows-x64"
        with zipfile.ZipFile(os.path.join(build_folder(), release + ".zip")) as archive:
            self.assertEqual(archive.namelist(), [f"{release}/{name}" for name in
                                                  ("trivel.exe", "README.txt", "LICENSE.txt")])
            readme = archive.read(f"{release}/README.txt")
            licence_text = archive.read(f"{release}/LICENSE.txt")
            with open(self.binary, "rb") as exe:
                self.assertEqual(archive.read(f"{release}/trivel.exe"), exe.read())
            folder = tempfile.mkdtemp(prefix="trivel-zip-")
            self.addCleanup(shutil.rmtree, folder, True)
            archive.extractall(folder)
        for text in (readme, licence_text):
            self.assertEqual(text.count(b"\n"), text.count(b"\r\n"), "Windows line endings")
        self.assertEqual(licence_text, licence().replace(b"\n", b"\r\n"))
        for words in (b"Esc", b"Ctrl-C", b"255", b"80 columns by 25 rows", b"Command Prompt",
                      b"PowerShell", b"double-click"):
            self.assertIn(words, readme)
        unpacked = os.path.join(folder, release, "trivel.exe")
        os.chmod(unpacked, 0o755)
        term = self.terminal().start_exe(unpacked)
        self.wait_picture(term)
        term.send("Escape")
        self.assert_exit(term, 2)


if __name__ == "__main__":
    wine_case.main()
