#!/usr/bin/env python3
"""Checks the #include "..." graph of src/: the order of layers, which folder may use which, no
include cycles, and no non-ui file including a ui/ file. Exits 1 on any violation, 0 otherwise."""
import argparse
import collections
import os
import re
import sys
import tempfile

# Folder -> folders it may include from (besides itself), read from the lorvex_subsystem() calls
# of CMakeLists.txt, so the link rules and the include rules are one table. "program" (src/program
# and any file directly in src/) may use everything, ui/ files included. Elsewhere only a file
# under a ui/ folder may include one under a ui/ folder.
SUBSYSTEM = re.compile(r"lorvex_subsystem\((\w+)((?:\s+USES)?[^)]*)\)")


def load_rules(cmake_lists):
    with open(cmake_lists, encoding="utf-8") as f:
        text = f.read()
    rules = {}
    for name, rest in SUBSYSTEM.findall(text):
        words = rest.split()
        rules[name] = words[1:] if words[:1] == ["USES"] else []
    rules["program"] = "*"
    return rules


# The layers, lowest first. A folder may use the folders of lower layers and, within its own
# layer, the ones listed before it; anything else is an upward use, both on its USES line in
# CMakeLists.txt and in an #include.
LAYERS = [["common"], ["parameters", "link", "trip", "texts"], ["pages"],
          ["pages_travel", "pages_motor"], ["wizard", "eventlog_print"], ["mainwindow"],
          ["program"]]


def rank(folder, layers):
    """(layer, place within the layer), or None for a folder in no layer."""
    for i, layer in enumerate(layers):
        if folder in layer:
            return (i, layer.index(folder))
    return None


def below(src, dst, layers):
    """Whether src may use dst by the layer order."""
    a, b = rank(src, layers), rank(dst, layers)
    return a is not None and b is not None and (b[0] < a[0] or (b[0] == a[0] and b[1] < a[1]))


def upward_uses(rules, layers):
    """USES entries that point to the same or a higher layer, and folders in no layer."""
    problems = [f"CMakeLists.txt: folder {f} is in no layer" for f in rules if rank(f, layers) is None]
    for src, uses in rules.items():
        if uses != "*":
            problems += [f"CMakeLists.txt: {src} USES {dst}, which is not below it"
                         for dst in uses if not below(src, dst, layers)]
    return problems


ALLOWED = load_rules(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "CMakeLists.txt"))
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(rel):
    parts = rel.split("/")
    return parts[0] if len(parts) > 1 else "program"


def in_ui(rel):
    return "ui" in rel.split("/")[:-1]


def scan(root):
    """Returns {file: [(line, included file)]} for every .h/.cpp under root, paths relative to root;
    an include is looked up relative to root, then to the including file's folder."""
    files = {}
    for d, _, names in os.walk(root):
        for n in names:
            if n.endswith((".h", ".cpp")):
                files[os.path.relpath(os.path.join(d, n), root).replace(os.sep, "/")] = []
    for rel in files:
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            for number, text in enumerate(f, 1):
                m = INCLUDE.match(text)
                if not m:
                    continue
                for base in ("", os.path.dirname(rel)):
                    target = os.path.normpath(os.path.join(base, m.group(1))).replace(os.sep, "/")
                    if target in files:
                        files[rel].append((number, target))
                        break
    return files


def cycles(files):
    """A shortest cycle through every file that lies on one, each file shown once at least."""
    graph = {f: sorted({t for _, t in inc}) for f, inc in files.items()}
    found, shown = [], set()
    for start in sorted(graph):
        if start in shown:
            continue
        came, queue = {}, collections.deque([start])   # breadth first: the first way back is shortest
        while queue and start not in came:
            node = queue.popleft()
            for t in graph[node]:
                if t not in came:
                    came[t] = node
                    queue.append(t)
        if start not in came:
            continue
        path, node = [start], came[start]
        while node != start:
            path.append(node)
            node = came[node]
        cycle = [start] + list(reversed(path[1:])) + [start]
        shown.update(cycle)
        found.append(cycle)
    return found


def check(root):
    """Returns (violation lines, {(from folder, to folder): include count}, folders seen)."""
    files = scan(root)
    problems, uses = [], collections.Counter()
    for rel in sorted(files):
        src = folder_of(rel)
        for number, target in files[rel]:
            dst = folder_of(target)
            where = f"{rel}:{number}"
            if src != dst:
                uses[(src, dst)] += 1
                if src not in ALLOWED:
                    problems.append(f"{where}: folder {src} is not in the table ({target})")
                elif dst not in ALLOWED:
                    problems.append(f"{where}: folder {dst} is not in the table ({target})")
                elif ALLOWED[src] != "*" and dst not in ALLOWED[src]:
                    problems.append(f"{where}: {src} may not use {dst} ({target})")
                elif not below(src, dst, LAYERS):
                    problems.append(f"{where}: {src} may not use {dst}, which is not below it ({target})")
            if in_ui(target) and not in_ui(rel) and src != "program":
                problems.append(f"{where}: a non-ui file includes a ui file ({target})")
    problems += ["cycle: " + " -> ".join(c) for c in cycles(files)]
    return problems, uses, {folder_of(f) for f in files}


def graph_text(files_folders, uses):
    order = [f for layer in LAYERS for f in layer]
    order += [f for f in ALLOWED if f not in order] + sorted(set(files_folders) - set(ALLOWED) - set(order))
    lines = ["layers, lowest first:"]
    lines += [f"  {i}: " + ", ".join(layer) for i, layer in enumerate(LAYERS)]
    lines.append("folder graph (includes into each used folder; (!) not allowed):")
    for src in [f for f in order if f in files_folders]:
        allowed = ALLOWED.get(src, [])
        used = [f"{dst} {n}" + ("" if (allowed == "*" or dst in allowed) and below(src, dst, LAYERS)
                                else " (!)")
                for (s, dst), n in sorted(uses.items()) if s == src]
        lines.append(f"  {src:15} -> " + (", ".join(used) or "(nothing)"))
    return "\n".join(lines)


def self_test():
    """The checker on a small tree with one of each violation and some allowed includes."""
    tree = {"common/a.h": '#include "common/b.h"\n#include "ui_generated.h"\n',
            "common/b.h": '#include "a.h"\n',   # found next to the including file
            "link/c.h": '#include "mainwindow/m.h"\n#include "common/a.h"\n',
            "link/d.cpp": '#include "link/ui/form.h"\n', "link/ui/form.h": '#include "link/c.h"\n',
            "mainwindow/m.h": '#include <vector>\n#include "link/c.h"\n',
            "mainwindow/ui/w.h": '#include "link/ui/form.h"\n',
            "trip/t1.h": '#include "trip/t2.h"\n', "trip/t2.h": '#include "t3.h"\n',
            "trip/t3.h": '#include "trip/t1.h"\n', "extra/x.h": '#include "common/a.h"\n',
            "main.cpp": '#include "link/ui/form.h"\n'}
    with tempfile.TemporaryDirectory() as root:
        for rel, text in tree.items():
            os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w") as f:
                f.write(text)
        problems, uses, _ = check(root)
    expected = ["extra/x.h:1: folder extra is not in the table (common/a.h)",
                "link/c.h:1: link may not use mainwindow (mainwindow/m.h)",
                "link/d.cpp:1: a non-ui file includes a ui file (link/ui/form.h)",
                "cycle: common/a.h -> common/b.h -> common/a.h",
                "cycle: link/c.h -> mainwindow/m.h -> link/c.h",
                "cycle: trip/t1.h -> trip/t2.h -> trip/t3.h -> trip/t1.h"]
    want_uses = {("extra", "common"): 1, ("link", "common"): 1, ("link", "mainwindow"): 1,
                 ("mainwindow", "link"): 2, ("program", "link"): 1}
    upward = upward_uses({"common": [], "link": ["common", "mainwindow"], "mainwindow": ["link"],
                          "extra": []}, LAYERS)
    want_upward = ["CMakeLists.txt: folder extra is in no layer",
                   "CMakeLists.txt: link USES mainwindow, which is not below it"]
    ok = problems == expected and dict(uses) == want_uses and upward == want_upward
    print("self-test " + ("passed" if ok else f"FAILED:\n{problems}\n{dict(uses)}\n{upward}"))
    return 0 if ok else 1


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--root", default=os.path.join(here, "..", "src"), help="source tree (default: src/)")
    ap.add_argument("--graph", action="store_true", help="print only the folder graph")
    ap.add_argument("--self-test", action="store_true", help="check the checker on a small tree")
    args = ap.parse_args()
    if args.self_test:
        return self_test()
    root = os.path.normpath(args.root)
    if not os.path.isdir(root):
        ap.error(f"no such folder: {root}")
    problems, uses, folders = check(root)
    problems = upward_uses(ALLOWED, LAYERS) + problems
    print(graph_text(folders, uses))
    if args.graph:
        return 0
    if problems:
        print(f"violations (paths under {root}):", *problems, sep="\n")
    print(f"{len(problems)} violation(s)" if problems else "include graph ok")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
