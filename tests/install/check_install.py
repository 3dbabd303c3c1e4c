#!/usr/bin/python3
"""Checks of the installed files and of the Debian package.

quiet [--ignore TEXT] -- COMMAND...   the command succeeds and prints nothing
                                      (but lines containing TEXT)
destdir --work DIR --build DIR ...    `cmake --install` into DIR holds exactly
                                      the expected files, and they are sound
deb --work DIR --build DIR ...        `cpack -G DEB` gives a package holding
                                      exactly the expected files, with its
                                      dependencies declared
"""

import argparse
import gzip
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

from PIL import Image

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def expected_files(app_id, programs):
    """The files below the prefix, each relative to it."""
    files = set()
    for program in programs:
        files.add(f"bin/{program}")
        files.add(f"share/man/man1/{program}.1.gz")
    files.add(f"share/applications/{app_id}.desktop")
    files.add(f"share/metainfo/{app_id}.metainfo.xml")
    for size in ICON_SIZES:
        files.add(f"share/icons/hicolor/{size}x{size}/apps/{app_id}.png")
    files.add(f"share/icons/hicolor/scalable/apps/{app_id}.svg")
    return files


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def run(command, **kwargs):
    """Runs a command, failing the check when it fails."""
    result = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if result.returncode != 0:
        fail(f"{' '.join(command)} exited with {result.returncode}:\n{result.stdout}{result.stderr}")
    return result.stdout


def fresh_folder(path):
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)


def compare_file_sets(what, found, expected):
    missing = sorted(expected - found)
    extra = sorted(found - expected)
    if missing or extra:
        fail(f"{what}: missing {missing}, unexpected {extra}")


def check_quiet(args):
    result = subprocess.run(args.command, capture_output=True, text=True)
    lines = [line for line in (result.stdout + result.stderr).splitlines()
             if line.strip() and not (args.ignore and args.ignore in line)]
    if result.returncode != 0 or lines:
        fail(f"{' '.join(args.command)} exited with {result.returncode}:\n" + "\n".join(lines))


def dark_rows(image, x, top, bottom):
    """The rows between top and bottom where column x is dark and opaque."""
    return [y for y in range(top, bottom) if image.getpixel((x, y))[3] > 128 and image.getpixel((x, y))[0] < 128]


def check_icon(path, size):
    """A square RGBA icon of its folder's size with transparent corners and
    the bifurcation diagram, upright: at its left end one narrow branch,
    the stable fixed point 1 - 1/lambda above the middle; at its right end
    the chaotic band over most of the height."""
    image = Image.open(path)
    if image.format != "PNG" or image.size != (size, size) or image.mode != "RGBA":
        fail(f"{path}: {image.format} {image.size} {image.mode}, expected PNG ({size}, {size}) RGBA")
    if image.getpixel((0, 0))[3] != 0:
        fail(f"{path}: the corner is not transparent")
    if size < 128:
        return
    inset = size * 3 // 32
    top, bottom = inset, size - inset
    left = dark_rows(image, inset + 1, top, bottom)
    right = dark_rows(image, size - inset - 2, top, bottom)
    height = bottom - top
    if not left or max(left) - min(left) > height // 10:
        fail(f"{path}: the diagram's left end is not one narrow branch: rows {left}")
    if max(left) >= (top + bottom) // 2:
        fail(f"{path}: the diagram's left branch is below the middle: rows {left}")
    if len(right) < height * 8 // 10:
        fail(f"{path}: the diagram's right end is dark in {len(right)} of {height} rows")


def check_svg(path):
    root = ElementTree.parse(path).getroot()
    if root.tag != "{http://www.w3.org/2000/svg}svg" or not root.get("viewBox"):
        fail(f"{path}: not an SVG with a viewBox")
    paths = root.findall("{http://www.w3.org/2000/svg}path")
    if len(paths) != 1 or paths[0].get("d", "").count("z") < 100:
        fail(f"{path}: no diagram path")


def desktop_entry(path):
    entry = {}
    with open(path, encoding="utf-8") as file:
        for line in file:
            key, sep, value = line.strip().partition("=")
            if sep:
                entry[key] = value
    return entry


def check_installed_tree(prefix, args):
    """The contents of an installed tree: icons, the desktop entry pointing
    at the installed program and icon, the manual pages, the metainfo."""
    for size in ICON_SIZES:
        check_icon(os.path.join(prefix, f"share/icons/hicolor/{size}x{size}/apps/{args.app_id}.png"), size)
    check_svg(os.path.join(prefix, f"share/icons/hicolor/scalable/apps/{args.app_id}.svg"))
    entry = desktop_entry(os.path.join(prefix, f"share/applications/{args.app_id}.desktop"))
    if entry.get("Exec") != "vorlix" or entry.get("Icon") != args.app_id:
        fail(f"desktop entry: Exec={entry.get('Exec')} Icon={entry.get('Icon')}")
    for program in args.programs:
        binary = os.path.join(prefix, "bin", program)
        if not os.access(binary, os.X_OK):
            fail(f"{binary} is not executable")
        with gzip.open(os.path.join(prefix, f"share/man/man1/{program}.1.gz"), "rt", encoding="utf-8") as page:
            title = next(line for line in page if line.startswith(".TH"))
        if not title.startswith(f".TH {program.upper().replace('-', chr(92) + '-')} 1 ") or args.version not in title:
            fail(f"{program}.1: title line {title.strip()}")
    run(["appstreamcli", "validate-tree", "--no-net", prefix])


def check_destdir(args):
    fresh_folder(args.work)
    environment = dict(os.environ, DESTDIR=args.work)
    run(["cmake", "--install", args.build, "--prefix", "/usr"], env=environment)
    prefix = os.path.join(args.work, "usr")
    found = set()
    for folder, _, files in os.walk(args.work):
        for name in files:
            found.add(os.path.relpath(os.path.join(folder, name), prefix))
    compare_file_sets("installed files", found, expected_files(args.app_id, args.programs))
    check_installed_tree(prefix, args)


def package_fields(package):
    fields = {}
    for name in ("Package", "Version", "Architecture", "Depends", "Section"):
        fields[name] = run(["dpkg-deb", "-f", package, name]).strip()
    return fields


def check_deb(args):
    fresh_folder(args.work)
    run(["cpack", "-G", "DEB", "--config", os.path.join(args.build, "CPackConfig.cmake"), "-B", args.work])
    packages = [name for name in os.listdir(args.work) if name.endswith(".deb")]
    if len(packages) != 1:
        fail(f"cpack made {packages}")
    package = os.path.join(args.work, packages[0])
    listing = run(["dpkg", "-c", package]).splitlines()
    files = {line.split()[-1].removeprefix("./usr/"): line.split()[0] for line in listing
             if not line.startswith("d")}
    compare_file_sets("package files", set(files), expected_files(args.app_id, args.programs))
    for program in args.programs:
        if files[f"bin/{program}"] != "-rwxr-xr-x":
            fail(f"bin/{program} has the mode {files[f'bin/{program}']}")
    fields = package_fields(package)
    architecture = run(["dpkg", "--print-architecture"]).strip()
    wanted = {"Package": "vorlix", "Version": args.version, "Architecture": architecture, "Section": "math"}
    for name, value in wanted.items():
        if fields[name] != value:
            fail(f"{name}: {fields[name]}, expected {value}")
    depends = {part.split()[0] for part in fields["Depends"].split(",")}
    for library in ("libc6", "libstdc++6", "libqt6widgets6", "libasound2", "qt6-qpa-plugins", "fonts-dejavu-core"):
        if library not in depends:
            fail(f"Depends lacks {library}: {fields['Depends']}")


def main():
    parser = argparse.ArgumentParser()
    commands = parser.add_subparsers(dest="check", required=True)
    quiet = commands.add_parser("quiet")
    quiet.add_argument("--ignore")
    quiet.add_argument("command", nargs="+")
    for name in ("destdir", "deb"):
        command = commands.add_parser(name)
        command.add_argument("--work", required=True)
        command.add_argument("--build", required=True)
        command.add_argument("--version", required=True)
        command.add_argument("--app-id", required=True)
        command.add_argument("--programs", nargs="+", required=True)
    args = parser.parse_args()
    {"quiet": check_quiet, "destdir": check_destdir, "deb": check_deb}[args.check](args)


if __name__ == "__main__":
    main()
