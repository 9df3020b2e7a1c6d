#!/usr/bin/env python3
"""Install and package trivel from fresh builds in a temporary directory.

1. The manual page must pass `groff -man -ww -z` without a word.
2. The "release" preset, built elsewhere: `cmake --install --prefix` must put exactly
   the game, its manual page, the desktop entry and the icon there, and say so in
   install_manifest.txt; desktop-file-validate has nothing to say about the entry, and
   the icon is a scalable SVG. The game needs neither libstdc++ nor libgcc_s.
3. The "package" preset, built elsewhere with a maintainer of the test's own and the
   compiler and linker flags of `dpkg-buildflags`, which the build must keep: cpack's
   .deb must hold /usr/games/trivel, the files above and the player's README (whose
   links name only files beside it), depend on libc6 and
   the terminfo library and on nothing of the C++ runtime, carry the project's version
   and that maintainer (its manual page naming them under BUGS), one release (the
   version and date of the manual's title line in the changelog, the version in the
   README), the MIT licence of LICENSE in its copyright file, have
   directories 0755 and files 0644 or 0755, and draw no error or warning from lintian.
4. The same preset built again later in another folder, under umask 077, must give the
   same bytes, with every file dated at the last commit when the source is a git
   checkout.

The temporary directory is removed on success and kept (and named) on failure.
"""
import argparse
import gzip
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import time
import xml.etree.ElementTree as ElementTree

MAINTAINER = "Test Packager <packager@example.org>"
DESKTOP = os.path.join("share", "applications", "trivel.desktop")
ICON = os.path.join("share", "icons", "hicolor", "scalable", "apps", "trivel.svg")


class Failure(Exception):
    pass


def run(*command, cwd=None, env=None):
    """Runs a command and returns its output (stdout and stderr together)."""
    result = subprocess.run(command, cwd=cwd, env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        raise Failure(f"{' '.join(command)} exited with {result.returncode}:\n{result.stdout}")
    return result.stdout


def check(condition, message):
    if not condition:
        raise Failure(message)


def same_bytes(path_a, path_b):
    with open(path_a, "rb") as a, open(path_b, "rb") as b:
        return a.read() == b.read()


def build(args, preset, binary_dir, *options, env=None):
    # Only the game: the unit tests are built and run by the tree that runs this one.
    run(args.cmake, "-S", args.source, "--preset", preset, "-B", binary_dir, "-DTRIVEL_TESTS=OFF",
        *options, env=env)
    run(args.cmake, "--build", binary_dir, "--parallel", str(args.jobs), env=env)


def distribution_flags():
    """The environment of a Debian package build: dpkg-buildflags' CXXFLAGS, with its
    CPPFLAGS as debhelper adds them for CMake, and LDFLAGS."""
    flags = {name: run("dpkg-buildflags", "--get", name).strip()
             for name in ("CXXFLAGS", "CPPFLAGS", "LDFLAGS")}
    return {**os.environ, "CXXFLAGS": f"{flags['CXXFLAGS']} {flags['CPPFLAGS']}",
            "LDFLAGS": flags["LDFLAGS"]}


def check_flags_kept(binary_dir, env):
    with open(os.path.join(binary_dir, "CMakeCache.txt")) as cache:
        entries = dict(re.findall(r"^(CMAKE_CXX_FLAGS|CMAKE_EXE_LINKER_FLAGS):STRING=(.*)$",
                                  cache.read(), re.MULTILINE))
    for name, variable in (("CXXFLAGS", "CMAKE_CXX_FLAGS"), ("LDFLAGS", "CMAKE_EXE_LINKER_FLAGS")):
        check(entries.get(variable) == env[name],
              f"{variable} is {entries.get(variable)!r}, not the {name} given: {env[name]!r}")


def check_runtime_libraries(game):
    """The game loads no C++ runtime: nothing of libstdc++ or libgcc_s is linked."""
    needed = re.findall(r"\(NEEDED\).*\[(.*)\]", run("readelf", "--dynamic", game))
    check(needed and not [name for name in needed if name.startswith(("libstdc++", "libgcc_s"))],
          f"{game} needs {needed}")


def check_manual(args):
    result = subprocess.run(["groff", "-man", "-ww", "-z", args.manual],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    check(result.returncode == 0 and result.stdout == "",
          f"groff -man -ww -z {args.manual} (exit {result.returncode}):\n{result.stdout}")


def check_desktop_entry(path):
    result = subprocess.run(["desktop-file-validate", path], stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True)
    check(result.returncode == 0 and result.stdout == "",
          f"desktop-file-validate {path} (exit {result.returncode}):\n{result.stdout}")


def check_icon(path):
    try:
        root = ElementTree.parse(path).getroot()
    except ElementTree.ParseError as error:
        raise Failure(f"{path} is not well-formed XML: {error}")
    check(root.tag == "{http://www.w3.org/2000/svg}svg", f"{path} is a {root.tag}, not an SVG")
    check("viewBox" in root.attrib, f"{path} has no viewBox, so it does not scale")


def check_install(args, work):
    release = os.path.join(work, "release")
    prefix = os.path.join(work, "prefix")
    build(args, "release", release)
    run(args.cmake, "--install", release, "--prefix", prefix)

    game = os.path.join(prefix, "bin", "trivel")
    manual = os.path.join(prefix, "share", "man", "man6", "trivel.6")
    desktop = os.path.join(prefix, DESKTOP)
    icon = os.path.join(prefix, ICON)
    expected = sorted([game, manual, desktop, icon])
    check(os.path.isfile(game) and os.access(game, os.X_OK), f"{game} is not an executable file")
    check_runtime_libraries(game)
    check(same_bytes(manual, args.manual), f"{manual} differs from {args.manual}")

    with open(os.path.join(release, "install_manifest.txt")) as manifest:
        listed = sorted(line.strip() for line in manifest if line.strip())
    check(listed == expected, f"install_manifest.txt lists {listed}, not {expected}")

    found = sorted(os.path.join(root, name) for root, _, names in os.walk(prefix) for name in names)
    check(found == expected, f"the prefix holds {found}, not {expected}")
    check_desktop_entry(desktop)
    check_icon(icon)


def control_fields(info):
    """The control fields of `dpkg-deb -I` output as a dict (continuation lines dropped)."""
    fields = {}
    for line in info.splitlines():
        if line.startswith(" ") and not line.startswith("  ") and ":" in line:
            name, _, value = line.strip().partition(":")
            if " " not in name:
                fields[name] = value.strip()
    return fields


def licence_of(copyright_text):
    """The text of the License paragraph of a machine-readable copyright file, unfolded."""
    lines = copyright_text.splitlines()
    start = next(i for i, line in enumerate(lines) if line.startswith("License:"))
    body = []
    for line in lines[start + 1:]:
        if not line.startswith(" "):
            break
        body.append("" if line == " ." else line[1:])
    return "\n".join(body)


def make_package(args, binary_dir, output, umask=0o022):
    """Builds the package preset in binary_dir under `umask`, with the flags of a Debian
    package build, and returns the path of its .deb."""
    env = {name: value for name, value in distribution_flags().items() if name != "SOURCE_DATE_EPOCH"}
    before = os.umask(umask)
    try:
        build(args, "package", binary_dir, f"-DTRIVEL_MAINTAINER={MAINTAINER}", env=env)
        run(args.cpack, "--config", os.path.join(binary_dir, "CPackConfig.cmake"), "-B", output,
            env=env)
    finally:
        os.umask(before)
    check_flags_kept(binary_dir, env)
    debs = [name for name in os.listdir(output) if name.endswith(".deb")]
    check(len(debs) == 1, f"cpack made {debs}")
    return os.path.join(output, debs[0])


def members(deb):
    """The entries of the package's data archive."""
    data = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], stdout=subprocess.PIPE, check=True).stdout
    with tempfile.TemporaryFile() as archive:
        archive.write(data)
        archive.seek(0)
        with tarfile.open(fileobj=archive) as tar:
            return tar.getmembers()


def check_modes(deb):
    wrong = [f"{member.name} {member.mode:04o}" for member in members(deb)
             if member.mode not in ((0o755,) if member.isdir() else (0o644, 0o755))]
    check(not wrong, "entries with modes other than 0755 (directories) and 0644 or 0755: "
          + ", ".join(wrong))


def check_package(args, work, deb):
    contents = run("dpkg-deb", "-c", deb)
    paths = {line.split()[-1] for line in contents.splitlines() if line.strip()}
    for wanted in ("./usr/games/trivel", "./usr/share/man/man6/trivel.6.gz",
                   "./usr/share/doc/trivel/copyright", "./usr/share/doc/trivel/README.md.gz",
                   "./usr/" + DESKTOP, "./usr/" + ICON):
        check(wanted in paths, f"{wanted} is not in the package:\n{contents}")
    check(not any(path.startswith("./usr/bin/") for path in paths), f"the package has /usr/bin:\n{contents}")

    fields = control_fields(run("dpkg-deb", "-I", deb))
    check(fields.get("Version") == args.version, f"Version is {fields.get('Version')}, not {args.version}")
    check(fields.get("Package") == "trivel", f"Package is {fields.get('Package')}")
    check(fields.get("Section") == "games", f"Section is {fields.get('Section')}")
    check(fields.get("Maintainer") == MAINTAINER, f"Maintainer is {fields.get('Maintainer')}")
    depends = [item.split()[0] for item in fields.get("Depends", "").split(",") if item.strip()]
    check("libc6" in depends, f"Depends ({fields.get('Depends')}) lacks libc6")
    # terminfo comes from libtinfo6 alone, or with the curses library that carries it.
    check("libtinfo6" in depends or "libncursesw6" in depends,
          f"Depends ({fields.get('Depends')}) lacks the terminfo library")
    check(not [name for name in depends if name.startswith(("libstdc++", "libgcc"))],
          f"Depends ({fields.get('Depends')}) names the C++ runtime")
    check_modes(deb)

    unpacked = os.path.join(work, "unpacked")
    run("dpkg-deb", "-x", deb, unpacked)
    check_runtime_libraries(os.path.join(unpacked, "usr/games/trivel"))
    readme = os.path.join(args.source, "doc", "player-readme.md")
    shipped = os.path.join(unpacked, "usr/share/doc/trivel")
    with gzip.open(os.path.join(shipped, "README.md.gz")) as packed, open(readme, "rb") as source:
        check(packed.read() == source.read(), f"the packaged README.md differs from {readme}")
    # A link of the README that is no web address names a file the package has beside it.
    with open(readme) as source:
        targets = re.findall(r"\]\(([^)#]+)[^)]*\)", source.read())
    missing = [target for target in targets if not re.match(r"[a-z]+://", target)
               and not os.path.exists(os.path.join(shipped, target))]
    check(not missing, f"the packaged README links to files it lacks: {', '.join(missing)}")
    # The packaged manual names the maintainer as where to report bugs, and is otherwise
    # the source's.
    with gzip.open(os.path.join(unpacked, "usr/share/man/man6/trivel.6.gz"), "rt") as packed, \
            open(args.manual) as source:
        manual = source.read()
        wanted = re.sub(r"\nReport bugs to [^\n]*\n", f"\nReport bugs to {MAINTAINER}.\n", manual)
        check(wanted != manual, f"{args.manual} has no line that begins 'Report bugs to'")
        check(packed.read() == wanted, "the packaged manual page is not the source's with its "
              f"BUGS naming {MAINTAINER}")
    with gzip.open(os.path.join(unpacked, "usr/share/doc/trivel/changelog.gz"), "rt") as changelog:
        lines = changelog.read().splitlines()
    signature = [line for line in lines if line.startswith(" -- ")]
    check(signature and signature[0].startswith(f" -- {MAINTAINER}  "),
          f"the changelog is signed {signature}, not by {MAINTAINER}")
    # One release: the manual's title line, the changelog's first entry and the README
    # state the same version, and the manual and the changelog the same date.
    title = re.search(r'^\.TH TRIVEL 6 (\S+) "trivel ([^"]+)"', manual, re.MULTILINE)
    check(title and title.group(2) == args.version, f"the manual's title line is not of {args.version}")
    released = time.strftime("%a, %d %b %Y", time.strptime(title.group(1), "%Y-%m-%d"))
    check(lines[0].startswith(f"trivel ({args.version}) "), f"the changelog begins {lines[0]!r}")
    check(signature[0].split("  ", 1)[1].startswith(released),
          f"the changelog is dated {signature[0]!r}, the manual {title.group(1)}")
    with open(readme) as source:
        check(f"trivel {args.version}" in source.read(), f"the README does not name trivel {args.version}")
    with open(os.path.join(unpacked, "usr/share/doc/trivel/copyright")) as packed, \
            open(os.path.join(args.source, "LICENSE")) as licence:
        terms = licence.read().split("\n\n", 2)[2].strip()
        check(licence_of(packed.read()) == terms,
              "the copyright file's License paragraph is not the text of LICENSE")
    for path in (DESKTOP, ICON):
        check(same_bytes(os.path.join(unpacked, "usr", path), os.path.join(args.desktop, os.path.basename(path))),
              f"the packaged {path} differs from the source file")

    lintian = subprocess.run(["lintian", "--info", deb], stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True)
    print(f"lintian (exit {lintian.returncode}):\n{lintian.stdout}", end="")
    findings = [line for line in lintian.stdout.splitlines() if line.startswith(("E:", "W:"))]
    check(not findings and lintian.returncode == 0,
          "lintian reports errors or warnings:\n" + "\n".join(findings))


def last_commit_time(source):
    result = subprocess.run(["git", "-C", source, "log", "-1", "--format=%ct"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return int(result.stdout) if result.returncode == 0 and result.stdout.strip().isdigit() else None


def check_dates(deb, epoch):
    wrong = {member.name: member.mtime for member in members(deb) if member.mtime != epoch}
    check(not wrong, f"entries not dated at the last commit ({epoch}): {wrong}")


def check_reproducible(args, work, first):
    started = time.time()
    second = make_package(args, os.path.join(work, "again", "elsewhere"), os.path.join(work, "deb-again"),
                          umask=0o077)
    check(time.time() - started >= 1, "the second package was made within a second of the first")
    if not same_bytes(first, second):
        listings = [run("dpkg-deb", "-c", deb) + run("dpkg-deb", "-I", deb) for deb in (first, second)]
        raise Failure(f"two builds of the package, the second under umask 077, differ:\n"
                      f"{listings[0]}\n---\n{listings[1]}")
    epoch = last_commit_time(args.source)
    if epoch is None:
        print(f"{args.source} has no git history: the dates of the entries are not checked")
    else:
        check_dates(first, epoch)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--cpack", default="cpack")
    parser.add_argument("--version", required=True)
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    args.manual = os.path.join(args.source, "doc", "trivel.6")
    args.desktop = os.path.join(args.source, "desktop")

    work = tempfile.mkdtemp(prefix="trivel-package-")
    try:
        check_manual(args)
        check_install(args, work)
        deb = make_package(args, os.path.join(work, "package"), os.path.join(work, "deb"))
        check_package(args, work, deb)
        check_reproducible(args, work, deb)
    except (Failure, OSError, subprocess.CalledProcessError) as failure:
        print(f"FAILED: {failure}\n(the builds are kept in {work})", file=sys.stderr)
        return 1
    shutil.rmtree(work)
    print("installed files, manual page, desktop entry, icon and package are as they should be,"
          " and two builds of the package, under umasks 022 and 077, are identical")
    return 0


if __name__ == "__main__":
    sys.exit(main())
