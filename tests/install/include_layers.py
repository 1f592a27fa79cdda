"""Checks how Quill's headers include one another, in the installed tree and
in the class library's sources:

- every header an installed header includes is installed too;
- no header includes, through others, a header that includes it back;
- the class library's layers use only those below them: base, then what
  the controls share to describe themselves to screen readers
  (accessibility), then drawing (gui), then controls, then forms, then the
  property grid; its .cpp files count here too.

    include_layers.py BUILD_DIR SOURCE_DIR WORK_DIR"""

import os
import re
import shutil
import subprocess
import sys

LAYERS = ["classlib/base", "classlib/accessibility", "classlib/gui", "classlib/controls", "classlib/forms", "classlib/propgrid"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def files_under(root, folders, extensions):
    found = []
    for folder in folders:
        path = os.path.join(root, folder)
        for name in sorted(os.listdir(path)):
            if name.endswith(extensions) and os.path.isfile(os.path.join(path, name)):
                found.append(os.path.join(folder, name))
    return found


def resolve(root, including, name, folders):
    """The file a quoted include names, looked for as the compiler does: beside
    the including file, then along the include path."""
    for folder in [os.path.dirname(including)] + folders:
        candidate = os.path.normpath(os.path.join(folder, name))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def circles(edges):
    """Circles of includes, each as the path that closes it."""
    found, state = [], {}

    def visit(node, stack):
        state[node] = "open"
        stack.append(node)
        for target in sorted(edges.get(node, ())):
            if state.get(target) == "open":
                found.append(stack[stack.index(target):] + [target])
            elif target not in state:
                visit(target, stack)
        stack.pop()
        state[node] = "done"

    for node in sorted(edges):
        if node not in state:
            visit(node, [])
    return found


def layer_of(path):
    for index, layer in enumerate(LAYERS):
        if path.startswith(layer + "/"):
            return index
    return None


def check(root, folders, extensions, title):
    faults, edges = [], {}
    for path in files_under(root, folders, extensions):
        with open(os.path.join(root, path), encoding="utf-8") as source:
            names = INCLUDE.findall(source.read())
        for name in names:
            target = resolve(root, path, name, folders)
            if target is None:
                faults.append('%s: includes "%s", which is not there' % (path, name))
                continue
            if path.endswith(".h"):
                edges.setdefault(path, set()).add(target)
            below, above = layer_of(target), layer_of(path)
            if below is not None and above is not None and below > above:
                faults.append("%s (%s) uses %s of the higher layer %s" % (path, LAYERS[above], target, LAYERS[below]))
    for circle in circles(edges):
        faults.append("include circle: " + " -> ".join(circle))
    print("%s: %d files, %s" % (title, len(files_under(root, folders, extensions)),
                                "%d faults" % len(faults) if faults else "no faults"))
    return faults


def main():
    build, source, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    prefix = os.path.join(work, "prefix")
    subprocess.run(["cmake", "--install", build, "--component", "development", "--prefix", prefix],
                   check=True, stdout=subprocess.DEVNULL)
    installed = os.path.join(prefix, "include", "quill")
    folders = sorted(os.path.relpath(folder, installed)
                     for folder, _, names in os.walk(installed)
                     if folder != installed and any(name.endswith(".h") for name in names))
    faults = check(installed, folders, (".h",), "installed headers")
    faults += check(source, LAYERS, (".h", ".cpp"), "class library sources")
    for fault in faults:
        print(fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
