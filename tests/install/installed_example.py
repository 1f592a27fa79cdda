"""Installs Quill into a fresh prefix, builds examples/ from outside the
source tree against it, runs the example headless from a folder of its own
and compares the main colour of each of its controls with the colour the
test bench's form description gives the same control.

    installed_example.py BUILD_DIR SOURCE_DIR WORK_DIR"""

import os
import re
import shutil
import subprocess
import sys

# The example's control, and the bench's component and property whose
# colour it must show most.
EXPECTED = {
    "memo": ("VMemoText1", "Color"),
    "vertical-strip": ("VMemoScrollBar1", "ScrollColor"),
    "horizontal-strip": ("VMemoScrollBar2", "ScrollColor"),
    "tree": ("vtree1", "Color"),
}


def run(*command, **options):
    print("+", " ".join(command), flush=True)
    return subprocess.run(command, check=True, **options)


def named_colours(source):
    """clName -> (r, g, b), from the class library's colour constants."""
    with open(os.path.join(source, "classlib/gui/TGraphicsColor.h"), encoding="utf-8") as header:
        text = header.read()
    colours = {}
    for name, value in re.findall(r"constexpr TGraphicsColor (cl\w+) = (0x[0-9A-Fa-f]{6});", text):
        bgr = int(value, 16)
        colours[name] = (bgr & 0xFF, (bgr >> 8) & 0xFF, bgr >> 16)
    return colours


def bench_colour(source, component, prop, colours):
    """The colour the bench's form description sets on a component."""
    with open(os.path.join(source, "project1/unit1.form"), encoding="utf-8") as form:
        text = form.read()
    block = re.search(r"object %s: \w+\n(.*?)\n\s*end\n" % component, text, re.S)
    value = re.search(r"^\s*%s = (\w+)$" % prop, block.group(1), re.M).group(1)
    return colours[value]


def main_colour(image, place):
    """The colour most pixels of the place show, and its share of them."""
    left, top, width, height = place
    histogram = subprocess.run(
        ["convert", image, "-crop", "%dx%d+%d+%d" % (width, height, left, top), "+repage",
         "-depth", "8", "-format", "%c", "histogram:info:-"],
        check=True, capture_output=True, text=True).stdout
    counts = []
    for line in histogram.splitlines():
        match = re.match(r"\s*(\d+):\s*\(\s*(\d+),\s*(\d+),\s*(\d+)", line)
        if match:
            counts.append((int(match.group(1)), tuple(int(match.group(i)) for i in (2, 3, 4))))
    count, colour = max(counts)
    return colour, count / (width * height)


def main():
    build, source, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    prefix = os.path.join(work, "prefix")
    example_build = os.path.join(work, "example-build")
    run("cmake", "--install", build, "--prefix", prefix)
    run("cmake", "-S", os.path.join(source, "examples"), "-B", example_build, "-G", "Ninja",
        "-DCMAKE_PREFIX_PATH=" + prefix)
    run("cmake", "--build", example_build)

    # A folder with nothing in it: the plug-in must come from the prefix.
    elsewhere = os.path.join(work, "elsewhere")
    os.makedirs(elsewhere)
    image = os.path.join(work, "example.png")
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", QT_SCALE_FACTOR="1")
    result = run(os.path.join(example_build, "quill_window"), "--grab", image,
                 cwd=elsewhere, env=environment, capture_output=True, text=True, timeout=60)
    sys.stderr.write(result.stderr)
    if "no parser plug-in found" in result.stderr:
        sys.exit("the installed example did not find the installed parser plug-in")

    places = {}
    for line in result.stdout.splitlines():
        name, *numbers = line.split()
        places[name] = tuple(int(n) for n in numbers)

    colours = named_colours(source)
    failures = []
    for name, (component, prop) in EXPECTED.items():
        expected = bench_colour(source, component, prop, colours)
        colour, share = main_colour(image, places[name])
        print("%s: main colour %s over %.0f%% of it; the bench's %s.%s is %s"
              % (name, colour, share * 100, component, prop, expected))
        if colour != expected:
            failures.append(name)
    if failures:
        sys.exit("colours differ from the bench's: " + ", ".join(failures) + " (image: " + image + ")")


if __name__ == "__main__":
    main()
