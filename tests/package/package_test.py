#!/usr/bin/env python3
"""Install and package trivel from fresh builds in a temporary directory.

1. The "release" preset, built elsewhere: `cmake --install --prefix` must put
   exactly bin/trivel and share/man/man6/trivel.6 there, and say so in
   install_manifest.txt.
2. The manual page must pass `groff -man -ww -z` without a word.
3. The "package" preset, built elsewhere: cpack's .deb must hold /usr/games/trivel
   (stripped) and the gzipped manual, depend on libc6 and libncursesw6, carry the
   project's version, and draw no error from lintian.

The temporary directory is removed on success and kept (and named) on failure.
"""
import argparse
import gzip
import os
import shutil
import subprocess
import sys
import tempfile


class Failure(Exception):
    pass


def run(*command, cwd=None):
    """Runs a command and returns its output (stdout and stderr together)."""
    result = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        raise Failure(f"{' '.join(command)} exited with {result.returncode}:\n{result.stdout}")
    return result.stdout


def check(condition, message):
    if not condition:
        raise Failure(message)


def build(args, preset, binary_dir):
    # Only the game: the unit tests are built and run by the tree that runs this one.
    run(args.cmake, "-S", args.source, "--preset", preset, "-B", binary_dir, "-DTRIVEL_TESTS=OFF")
    run(args.cmake, "--build", binary_dir, "--parallel", str(args.jobs))


def check_install(args, work):
    release = os.path.join(work, "release")
    prefix = os.path.join(work, "prefix")
    build(args, "release", release)
    run(args.cmake, "--install", release, "--prefix", prefix)

    game = os.path.join(prefix, "bin", "trivel")
    manual = os.path.join(prefix, "share", "man", "man6", "trivel.6")
    check(os.path.isfile(game) and os.access(game, os.X_OK), f"{game} is not an executable file")
    with open(manual, "rb") as installed, open(args.manual, "rb") as source:
        check(installed.read() == source.read(), f"{manual} differs from {args.manual}")

    with open(os.path.join(release, "install_manifest.txt")) as manifest:
        listed = sorted(line.strip() for line in manifest if line.strip())
    check(listed == sorted([game, manual]),
          f"install_manifest.txt lists {listed}, not just the game and its manual")

    found = sorted(os.path.join(root, name) for root, _, names in os.walk(prefix) for name in names)
    check(found == sorted([game, manual]), f"the prefix holds {found}")


def check_manual(args):
    result = subprocess.run(["groff", "-man", "-ww", "-z", args.manual],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    check(result.returncode == 0 and result.stdout == "",
          f"groff -man -ww -z {args.manual} (exit {result.returncode}):\n{result.stdout}")


def control_fields(info):
    """The control fields of `dpkg-deb -I` output as a dict (continuation lines dropped)."""
    fields = {}
    for line in info.splitlines():
        if line.startswith(" ") and not line.startswith("  ") and ":" in line:
            name, _, value = line.strip().partition(":")
            if " " not in name:
                fields[name] = value.strip()
    return fields


def check_package(args, work):
    package = os.path.join(work, "package")
    output = os.path.join(work, "deb")
    build(args, "package", package)
    run(args.cpack, "--config", os.path.join(package, "CPackConfig.cmake"), "-B", output)
    debs = [name for name in os.listdir(output) if name.endswith(".deb")]
    check(len(debs) == 1, f"cpack made {debs}")
    deb = os.path.join(output, debs[0])

    contents = run("dpkg-deb", "-c", deb)
    paths = {line.split()[-1] for line in contents.splitlines() if line.strip()}
    for wanted in ("./usr/games/trivel", "./usr/share/man/man6/trivel.6.gz",
                   "./usr/share/doc/trivel/copyright"):
        check(wanted in paths, f"{wanted} is not in the package:\n{contents}")
    check(not any(path.startswith("./usr/bin/") for path in paths), f"the package has /usr/bin:\n{contents}")

    fields = control_fields(run("dpkg-deb", "-I", deb))
    check(fields.get("Version") == args.version, f"Version is {fields.get('Version')}, not {args.version}")
    check(fields.get("Package") == "trivel", f"Package is {fields.get('Package')}")
    check(fields.get("Section") == "games", f"Section is {fields.get('Section')}")
    depends = [item.split()[0] for item in fields.get("Depends", "").split(",") if item.strip()]
    for library in ("libc6", "libncursesw6"):
        check(library in depends, f"Depends ({fields.get('Depends')}) lacks {library}")

    # The manual inside the package is the source page, compressed.
    unpacked = os.path.join(work, "unpacked")
    run("dpkg-deb", "-x", deb, unpacked)
    with gzip.open(os.path.join(unpacked, "usr/share/man/man6/trivel.6.gz")) as packed, \
            open(args.manual, "rb") as source:
        check(packed.read() == source.read(), "the packaged manual differs from the source page")

    lintian = subprocess.run(["lintian", "--info", deb], stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True)
    print(f"lintian (exit {lintian.returncode}):\n{lintian.stdout}", end="")
    errors = [line for line in lintian.stdout.splitlines() if line.startswith("E:")]
    check(not errors and lintian.returncode == 0, "lintian reports errors:\n" + "\n".join(errors))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--cpack", default="cpack")
    parser.add_argument("--version", required=True)
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    args.manual = os.path.join(args.source, "doc", "trivel.6")

    work = tempfile.mkdtemp(prefix="trivel-package-")
    try:
        check_manual(args)
        check_install(args, work)
        check_package(args, work)
    except (Failure, OSError) as failure:
        print(f"FAILED: {failure}\n(the builds are kept in {work})", file=sys.stderr)
        return 1
    shutil.rmtree(work)
    print("installed files, manual page and package are as they should be")
    return 0


if __name__ == "__main__":
    sys.exit(main())
