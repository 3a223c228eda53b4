#!/usr/bin/env python3
"""Whether scripts/packages.list is true: every program that a script, test
or benchmark of the project runs comes from a package on the list of its
tier, or from Debian's required set (what even a minimal Debian has).

    tests/scripts/commands.py [PROJECT_DIR]

Prints each fault as FILE:LINE: what is wrong, and exits 1 when there is
one. A program is "on the list" when a line of one of the file's tiers names
it among its commands; where this machine has the program, dpkg tells which
package it comes from, and the list must say the same.

The programs are found by reading the files, not by running them: the words
in a command's place in shell scripts (inside $(...) and after sudo, exec,
timeout and the like too), the interpreter on the first line, the COMMAND of
CMake, and what the browser tests, Python tools and C++ tests start by name.
"""
import os
import re
import shlex
import subprocess
import sys

# Each file's tiers: the scripts say it by the tiers they bootstrap; the
# rest by where they live (the first prefix that fits).
TIERS_BY_PATH = [
    # npm, once the web tier it installs is there; sudo where the machine has it.
    ("scripts/bootstrap", {"web"}),
    ("scripts/bootstrap-web", {"web"}),
    ("scripts/packages.list", set()),
    # It builds and checks the package with scripts/package, which bootstraps.
    ("scripts/package-roundtrip", {"play", "test"}),
    ("tests/web/", {"play", "test", "web"}),
    ("tests/", {"play", "test"}),
    ("packaging/", {"play", "test"}),
    ("bench/film_bench.sh", {"play", "bench", "film"}),
    ("bench/", {"play", "bench"}),
    ("fuzz/", {"play", "fuzz"}),
    ("platform/web/", {"web"}),
    ("CMakeLists.txt", {"play"}),
]
# Where the checked files are.
SOURCES = ("scripts", "tests", "bench", "fuzz", "packaging", "platform", "ui", "tools", "assets", "core",
           "display")
ALWAYS = "present"

BUILTINS = set(""". : [ alias bg bind break builtin caller cd command compgen complete compopt continue
declare dirs disown echo enable eval exec exit export false fc fg getopts hash help history jobs kill let
local logout mapfile popd printf pushd pwd read readarray readonly return set shift shopt source suspend
test times trap true type typeset ulimit umask unalias unset wait""".split())
KEYWORDS = set("if then else elif fi case esac for select while until do done in function time { } ! [[ ]]"
               " coproc".split())
# Words that run the command after them: how many plain arguments of their
# own come first, and whether options (words starting with "-") come too,
# with those of them that take a value.
RUNNERS = {"command": (0, set()), "builtin": (0, set()), "exec": (0, {"-a"}), "nohup": (0, set()),
           "time": (0, set()), "nice": (0, {"-n"}), "sudo": (0, {"-u", "-g"}), "env": (0, {"-u", "-C"}),
           "xargs": (0, {"-n", "-I", "-d", "-P", "-L", "-s"}), "timeout": (1, {"-k", "-s"}),
           "setpriv": (0, set()), "chroot": (1, set()),
           # The tests' own: wait_until SECONDS WHAT COMMAND... (tests/e2e/lib.sh),
           # player COMMAND... (tests/e2e/wayland_test.sh).
           "wait_until": (2, None), "player": (0, None)}
# Arrays that a script fills with a runner and expands in front of a command
# ("${sudo[@]}" apt-get ...): found in each file as it is read.
prefix_arrays = set()
NAME = re.compile(r"^(?:[A-Za-z0-9_][A-Za-z0-9_.+-]*|/[A-Za-z0-9_./+-]+)$")
ASSIGNMENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*(?:\[[^]]*\])?\+?=")
PROGRAM_DIRS = ("/usr/bin", "/bin", "/usr/sbin", "/sbin", "/usr/games")


# --- the shell --------------------------------------------------------------
def without_heredocs(lines):
    """The lines, with the bodies of here-documents blanked (kept as empty
    lines so that line numbers stay)."""
    out, end = [], None
    for line in lines:
        if end is not None:
            out.append("")
            if line.strip() == end:
                end = None
            continue
        out.append(line)
        m = re.search(r"(?<!<)<<-?\s*(['\"]?)([A-Za-z_][A-Za-z0-9_]*)\1", line)
        if m and "<<<" not in line[max(0, m.start() - 1):m.start() + 3]:
            end = m.group(2)
    return out


def matching_close(text, i):
    """The index of the ")" that closes the "(" at text[i - 1], quotes and
    nesting considered."""
    depth, quote = 1, None
    while i < len(text):
        c = text[i]
        if quote:
            if c == "\\" and quote == '"':
                i += 1
            elif c == quote:
                quote = None
        elif c in "'\"":
            quote = c
        elif c == "\\":
            i += 1
        elif c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
            if depth == 0:
                return i
        i += 1
    return len(text)


def lift_substitutions(text, found):
    """Text with each $(...), `...` and <(...) replaced by a plain word; the
    insides go to found, to be read as commands of their own."""
    out, i, quote = [], 0, None
    while i < len(text):
        c = text[i]
        if quote == "'":
            out.append(c)
            quote = None if c == "'" else quote
            i += 1
            continue
        if c == "\\":
            out.append(text[i:i + 2])
            i += 2
            continue
        if c == "'" and quote is None:
            quote = "'"
        elif c == '"':
            quote = None if quote == '"' else '"'
        if text.startswith("$((", i):
            end = matching_close(text, i + 3)
            out.append("0")
            i = end + 2
            continue
        if text.startswith("$(", i) or (quote is None and text.startswith(("<(", ">("), i)):
            end = matching_close(text, i + 2)
            found.append(text[i + 2:end])
            out.append("$__")
            i = end + 1
            continue
        if c == "`":
            end = text.find("`", i + 1)
            end = len(text) if end < 0 else end
            found.append(text[i + 1:end])
            out.append("$__")
            i = end + 1
            continue
        out.append(c)
        i += 1
    return "".join(out)


def without_comment(line):
    quote, prev = None, " "
    for i, c in enumerate(line):
        if quote:
            if c == quote and not (quote == '"' and prev == "\\"):
                quote = None
        elif c in "'\"":
            quote = c
        elif c == "#" and (prev.isspace() or prev in ";&|("):
            return line[:i]
        prev = c
    return line


def tokens(text):
    lexer = shlex.shlex(text, posix=True, punctuation_chars=";&|()<>")
    lexer.commenters = ""
    lexer.whitespace_split = True
    try:
        return list(lexer)
    except ValueError:  # an unfinished quote: the line goes on below
        return None


def shell_commands(text, first_line=1):
    """(line, word) for each word in a command's place in the shell text,
    and the names of the functions it defines."""
    lines = without_heredocs(text.split("\n"))
    calls, functions = [], set()
    pending, start, state = "", None, "command"
    for number, line in enumerate(lines, first_line):
        line = without_comment(line)
        if pending:
            line = pending + "\n" + line
        else:
            start = number
        if line.endswith("\\"):
            pending = line[:-1]
            continue
        if re.search(r"(?:^|\s)[A-Za-z_][A-Za-z0-9_]*\+?=\([^)]*$", line):
            pending = line   # an array that goes on below
            continue
        inner = []
        lifted = lift_substitutions(line, inner)
        words = tokens(lifted)
        if words is None:
            pending = line
            continue
        pending = ""
        for code in inner:
            sub_calls, sub_functions = shell_commands(code, start)
            calls += sub_calls
            functions |= sub_functions
        state = read_words(words, start, calls, functions, state)
    return calls, functions


def read_words(words, number, calls, functions, state="command"):
    """Adds the commands among one line's words to calls; returns the state
    the next line starts in (a case statement's patterns go on over lines)."""
    runner = None
    skip, after_runner = 0, False   # state: command | args | case | pattern | arithmetic | list | name
    i = 0
    while i < len(words):
        w = words[i]
        nxt = words[i + 1] if i + 1 < len(words) else None
        i += 1
        punct = all(c in ";&|()<>" for c in w)
        if state == "arithmetic":
            if "))" in w:
                state = "args"
            continue
        if punct:
            if "<" in w or ">" in w:
                i += 1  # a redirection's target
                continue
            if state == "pattern":
                if ")" in w:
                    state = "command"
                continue
            if w.startswith("(("):
                state = "arithmetic"
                continue
            if w == "()":
                continue
            if w in (";;", ";&", ";;&"):
                state = "pattern"
                continue
            state, skip, after_runner = "command", 0, False
            continue
        if state == "pattern":
            if w == "esac":
                state = "args"
            continue
        if state == "list":
            if w == "do":
                state = "command"
            continue
        if state == "name":
            functions.add(w)
            state = "args"
            continue
        if state != "command":
            if state == "case" and w == "in":
                state = "pattern"
            continue
        if w in KEYWORDS:
            if w == "case":
                state = "case"
            elif w in ("for", "select"):
                state = "list"
            elif w == "function":
                state = "name"
            continue
        if ASSIGNMENT.match(w):
            if w.endswith("=") and nxt == "(":
                while i < len(words) and ")" not in words[i]:
                    i += 1
                i += 1
            continue
        if nxt == "()":
            functions.add(w)
            continue
        if w.isdigit() and nxt is not None and nxt[0] in "<>":
            continue   # a redirection's file descriptor
        if after_runner and w.startswith("-") and RUNNERS[runner][1] is not None:
            if w in RUNNERS[runner][1]:
                i += 1
            continue
        if skip > 0:
            skip -= 1
            continue
        m = re.match(r"^\$\{(\w+)\[@\]\}$", w)
        if m and m.group(1) in prefix_arrays:
            after_runner, runner = True, "command"
            continue
        if "$" in w:
            if not (after_runner and runner == "env"):   # env's ${X:+X=...}
                state = "args"   # a program named by a variable: not known here
            continue
        if not NAME.match(w):
            state = "args"
            continue
        calls.append((number, w))
        after_runner = False
        if w == "command" and nxt in ("-v", "-V"):
            state = "args"
        elif w in RUNNERS:
            skip, after_runner, runner = RUNNERS[w][0], True, w
        elif w in ("trap", "eval") and nxt is not None:
            sub_calls, _ = shell_commands(nxt, number)
            calls += sub_calls
            state = "args"
        elif w in ("bash", "sh") and nxt == "-c" and i + 1 < len(words):
            sub_calls, _ = shell_commands(words[i + 1], number)
            calls += sub_calls
            state = "args"
        else:
            state = "args"
    return state if state in ("case", "pattern") else "command"


# --- the other languages ---------------------------------------------------
def interpreter(first):
    m = re.match(r"#!\s*(\S+)(?:\s+(\S+))?", first)
    if not m:
        return None
    return m.group(2) if m.group(1).endswith("/env") else m.group(1)


def pattern_calls(text, patterns):
    calls = []
    for pattern in patterns:
        for m in re.finditer(pattern, text):
            calls.append((text.count("\n", 0, m.start()) + 1, m.group(1)))
    return calls


JS_CALLS = [r"\b(?:execFileSync|execFile|spawnSync|spawn|execSync|exec)\(\s*[\"'`]([^\"'`\s]+)",
            r"[\"'](/usr/bin/[A-Za-z0-9_.+-]+)[\"']"]
PY_CALLS = [r"\bsubprocess\.\w+\(\s*\[\s*[\"']([^\"'\s]+)", r"\bos\.system\(\s*[\"']([^\"'\s]+)"]
CPP_CALLS = [r"\bpopen\(\s*\(?\s*\"([A-Za-z0-9_.+/-]+)", r"\bsystem\(\s*\(?\s*\"([A-Za-z0-9_.+/-]+)"]
CMAKE_CALLS = [r"\bCOMMAND\s+([^\s)\"$]+)"]


def file_calls(path, text):
    """(line, word) of what the file runs, the functions it defines, and
    whether it is a shell script."""
    name = os.path.basename(path)
    first = text.split("\n", 1)[0]
    calls, functions = [], set()
    shebang = interpreter(first)
    if shebang:
        calls.append((1, shebang))
    shell = name.endswith(".sh") or shebang in ("bash", "sh", "/bin/bash", "/bin/sh", "/usr/bin/bash")
    if shell:
        prefix_arrays.clear()
        prefix_arrays.update(name for name, first in re.findall(r"\b(\w+)=\(\s*\"?([A-Za-z][\w.-]*)", text)
                             if first in RUNNERS)
        shell_calls, functions = shell_commands(text)
        calls += shell_calls
    elif name.endswith((".mjs", ".js")):
        calls += pattern_calls(text, JS_CALLS)
    elif name.endswith(".py"):
        calls += pattern_calls(text, PY_CALLS)
    elif name.endswith((".cpp", ".h")):
        calls += pattern_calls(text, CPP_CALLS)
    elif name == "CMakeLists.txt" or name.endswith(".cmake"):
        calls += pattern_calls(text, CMAKE_CALLS)
    return calls, functions, shell


# --- the list and the files -----------------------------------------------
def read_list(path):
    """[(line, tier, package, optional, commands)]."""
    entries = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            fields = line.split("#", 1)[0].split()
            if len(fields) < 2:
                continue
            package = fields[1]
            entries.append((number, fields[0], package.rstrip("?"), package.endswith("?"), fields[2:]))
    return entries


def checked_files(root):
    out = []
    for top in SOURCES:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = [d for d in dirs if d != "node_modules" and not d.startswith(".")]
            for name in files:
                path = os.path.relpath(os.path.join(folder, name), root)
                if path.startswith("scripts/") or name.endswith((".sh", ".mjs", ".py", ".cmake")) or \
                        name == "CMakeLists.txt" or (path.startswith(("tests/", "bench/")) and name.endswith(".cpp")):
                    out.append(path)
    if os.path.exists(os.path.join(root, "CMakeLists.txt")):
        out.append("CMakeLists.txt")
    return sorted(out)


def file_tiers(path, text, shell):
    """The tiers whose packages the file may use, or None when nothing says."""
    code = "\n".join(without_comment(line) for line in text.split("\n")) if shell else ""
    asked = re.findall(r"(?:^[ \t]*|[;&|)][ \t]*|\bexec[ \t]+)scripts/bootstrap((?:[ \t]+[a-z]+)*)"
                       r"(?=[ \t]*(?:$|;|&|\|))", code, re.M)
    if path != "scripts/bootstrap" and asked:
        return set(" ".join(asked).split())
    if re.search(r"scripts/bootstrap-web\b", code):
        return {"web"}
    for prefix, tiers in TIERS_BY_PATH:
        if path == prefix or (prefix.endswith("/") and path.startswith(prefix)) or \
                (prefix == "CMakeLists.txt" and path.endswith(("CMakeLists.txt", ".cmake"))):
            return tiers
    return None


# --- what Debian says -------------------------------------------------------
class Debian:
    """What dpkg knows, read once: which package owns which file, and each
    installed package's priority and dependencies."""

    def __init__(self, info="/var/lib/dpkg/info"):
        self.owners = {}
        for name in os.listdir(info):
            if name.endswith(".list"):
                package = name[:-5].split(":")[0]
                with open(os.path.join(info, name), encoding="utf-8", errors="replace") as f:
                    for line in f:
                        self.owners.setdefault(line.rstrip("\n"), package)
        run = subprocess.run(["dpkg-query", "-W", "-f=${Package}|${db:Status-Status}|${Priority}|${Essential}|"
                              "${Depends}|${Pre-Depends}\n"], capture_output=True, text=True)
        self.details = {}
        for line in run.stdout.splitlines():
            package, status, priority, essential, depends, predepends = (line.split("|") + [""] * 6)[:6]
            names = {re.split(r"[\s(:]", d.strip())[0] for d in re.split(r"[,|]", depends + "," + predepends)
                     if d.strip()}
            self.details[package] = (status == "installed", priority == "required" or essential == "yes", names)

    def owner(self, path):
        return self.owners.get(path)

    def program_owner(self, word):
        """(path, package) of the program this machine's Debian would run
        for word, or (None, None); /usr/local and the like are not Debian's."""
        places = [word] if word.startswith("/") else [d + "/" + word for d in PROGRAM_DIRS]
        for place in places:
            if os.path.exists(place):
                for candidate in (place, os.path.realpath(place)):
                    package = self.owner(candidate)
                    if package:
                        return place, package
        return None, None

    def installed(self, package):
        return self.details.get(package, (False, False, set()))[0]

    def required(self, package):
        return self.details.get(package, (False, False, set()))[1]

    def depends(self, package):
        return self.details.get(package, (False, False, set()))[2]


def check(root, list_path=None, debian=None):
    """The faults, as lines."""
    debian = debian or Debian()
    list_path = list_path or os.path.join(root, "scripts", "packages.list")
    entries = read_list(list_path)
    faults = []
    declared = {}   # command -> {tier: package}
    for number, tier, package, _, commands in entries:
        for command in commands:
            declared.setdefault(command, {})[tier] = package
        if debian.installed(package):
            for command in commands:
                place, owner = debian.program_owner(command)
                if place is None:
                    faults.append(f"scripts/packages.list:{number}: {package} is installed here, but there is no "
                                  f"{command}")
                elif owner != package and owner not in debian.depends(package):
                    faults.append(f"scripts/packages.list:{number}: {command} here comes from {owner}, not "
                                  f"{package}")
    texts, functions, targets = {}, set(), set()
    for path in checked_files(root):
        try:
            with open(os.path.join(root, path), encoding="utf-8") as f:
                texts[path] = f.read()
        except (UnicodeDecodeError, IsADirectoryError):
            continue
        if path.endswith(("CMakeLists.txt", ".cmake")):
            targets |= set(re.findall(r"add_executable\(\s*([A-Za-z0-9_-]+)", texts[path]))
    found = {}
    for path, text in texts.items():
        found[path] = file_calls(path, text)
        functions |= found[path][1]
    for path, text in texts.items():
        calls = found[path][0]
        tiers = file_tiers(path, text, found[path][2])
        if tiers is None:
            if calls:
                faults.append(f"{path}: which tier's packages it may use is not known; bootstrap its tiers or "
                              f"name it in tests/scripts/commands.py")
            continue
        tiers = tiers | {ALWAYS}
        for number, word in calls:
            name = os.path.basename(word)
            if word in BUILTINS or word in KEYWORDS or word in functions or word in targets:
                continue
            if not word.startswith("/") and "/" in word:
                continue   # the project's own programs
            if tiers & set(declared.get(name, {})):
                continue
            place, owner = debian.program_owner(word)
            if owner and debian.required(owner):
                continue
            where = f"from {owner}" if owner else "not on this machine"
            listed = ", ".join(sorted(declared.get(name, {})))
            also = f" (only for {listed})" if listed else ""
            faults.append(f"{path}:{number}: runs {word} ({where}), which is on no list of "
                          f"{' '.join(sorted(tiers - {ALWAYS}))} in scripts/packages.list{also}")
    return faults


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    if subprocess.run(["sh", "-c", "command -v dpkg-query"], capture_output=True).returncode != 0:
        print("commands: not a Debian machine (no dpkg-query): nothing to check against", file=sys.stderr)
        return 77
    faults = check(os.path.abspath(root))
    for fault in faults:
        print(fault)
    if faults:
        print(f"commands: {len(faults)} fault(s): add the package to its tier in scripts/packages.list, "
              "with the commands it gives", file=sys.stderr)
        return 1
    print("commands: every program the scripts and tests run comes from a listed package or Debian's required set")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
