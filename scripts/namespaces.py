#!/usr/bin/env python3
"""Fails on source outside its folder's namespace: the code of every folder lives in
quilmora::<folder> (ui/headless and ui/gtk in quilmora::ui::headless and ::ui::gtk,
tools/<tool> in quilmora::<tool>). At file level there may stand only preprocessor lines,
namespace blocks and aliases, using-declarations, C-linkage declarations of a backend and
main() (a main.cpp may hold nothing else). No header has a using-directive.
"""
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FOLDERS = ["text", "db", "ui", "core", "query", "list", "pages", "controls", "resources", "app"]


def expected_namespace(path):
    parts = path.split("/")
    if parts[0] == "ui" and len(parts) > 2 and parts[1] in ("headless", "gtk"):
        return "quilmora::ui::" + parts[1]
    if parts[0] in FOLDERS:
        return "quilmora::" + parts[0]
    if parts[0] == "tools" and len(parts) > 2:
        return "quilmora::" + parts[1]
    return None


def code_of(text):
    """The text with comments, string and character literals and preprocessor lines blanked;
    line breaks are kept, so that positions still tell the line."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if line_start and c == "#":
            # a preprocessor line, with its continuations
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append("\n")
                    i += 2
                    continue
                i += 1
            continue
        line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
            continue
        m = re.match(r'R"([^(\s]*)\(', text[i:i + 20])
        if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            close = ")" + m.group(1) + '"'
            j = text.find(close, i + m.end())
            j = n if j < 0 else j + len(close)
            out.append('""' + re.sub(r"[^\n]", "", text[i:j]))
            i = j
            continue
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
            continue
        if c == "\n":
            line_start = True
        out.append(c)
        i += 1
    return "".join(out)


FILE_LEVEL = re.compile(
    r"\s*(namespace\s+[\w:]+\s*\{"      # a named namespace opens
    r"|namespace\s+\w+\s*=\s*[\w:]+\s*;"  # an alias
    r"|using\s+(?!namespace)[\w:]+\s*;"   # a using-declaration
    r"|extern\s*\"\"\s*\{"                # C linkage (GObject types), a block
    r"|extern\s*\"\"[^;{]*;"                # C linkage, one declaration
    r"|(struct|class)\s+\w+\s*;"         # a forward declaration (of a C library's type)
    r"|int\s+main\s*\("                  # main, which stays global
    r")")


def problems(path, text):
    found = []
    want = expected_namespace(path)
    code = code_of(text)
    if path.endswith(".h") and re.search(r"^\s*using\s+namespace\b", code, flags=re.M):
        found.append("a using-directive in a header")
    if want and not path.endswith("/main.cpp") and not re.search(r"^namespace\s+" + re.escape(want) + r"\b", code, flags=re.M):
        found.append(f"does not open namespace {want}")
    # Walk file level: outside every brace only the forms of FILE_LEVEL may begin.
    depth = 0
    i = 0
    while i < len(code):
        c = code[i]
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
        elif depth == 0 and not c.isspace() and c != ";":
            m = FILE_LEVEL.match(code, i)
            if not m:
                line = code.count("\n", 0, i) + 1
                found.append(f"line {line}: code outside any namespace")
                i = code.find("\n", i)
                if i < 0:
                    break
                continue
            if m.group(0).lstrip().startswith("int"):
                # skip main's signature up to its body
                i = code.find("{", i)
                continue
            end = m.end()
            if code[end - 1] == "{":
                depth += 1
            i = end
            continue
        i += 1
    return found


def main():
    files = subprocess.run(["git", "ls-files", "*.h", "*.cpp"], cwd=ROOT, capture_output=True,
                           text=True, check=True).stdout.split()
    failed = False
    for path in files:
        if expected_namespace(path) is None and not path.endswith(".h"):
            continue
        if expected_namespace(path) is None:
            # tests and benchmarks: only the header rule
            text = (ROOT / path).read_text(encoding="utf-8")
            if re.search(r"^\s*using\s+namespace\b", code_of(text), flags=re.M):
                print(f"{path}: a using-directive in a header")
                failed = True
            continue
        for problem in problems(path, (ROOT / path).read_text(encoding="utf-8")):
            print(f"{path}: {problem}")
            failed = True
    if failed:
        print("namespaces.py: code outside its folder's namespace (docs/architecture.md)",
              file=sys.stderr)
        return 1
    print("namespaces: every folder's code is in quilmora::<folder>")
    return 0


if __name__ == "__main__":
    sys.exit(main())
