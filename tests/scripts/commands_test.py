#!/usr/bin/env python3
"""The checker of scripts/packages.list on small made-up projects: what it
must catch (a program on no list, or on another tier's, wherever in a line it
hides), what it must let be (functions, here-documents, comments, the
required set), and a list that disagrees with dpkg."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import commands  # noqa: E402


class MadeUpDebian:
    """What dpkg would say on a machine with these programs."""
    PROGRAMS = {"tesseract": "tesseract-ocr", "sed": "sed", "awk": "mawk", "ffmpeg": "ffmpeg", "bash": "bash",
                "python3": "python3-minimal", "convert": "imagemagick-6.q16", "Xvfb": "xvfb", "grep": "grep", "cat": "coreutils", "tr": "coreutils"}
    REQUIRED = {"sed", "mawk", "bash", "grep", "coreutils"}
    INSTALLED = {"tesseract-ocr": set(), "imagemagick": {"imagemagick-6.q16"}, "python3": {"python3-minimal"},
                 "xvfb": set()}

    def program_owner(self, word):
        name = os.path.basename(word)
        return ("/usr/bin/" + name, self.PROGRAMS[name]) if name in self.PROGRAMS else (None, None)

    def installed(self, package):
        return package in self.INSTALLED or package in self.REQUIRED

    def required(self, package):
        return package in self.REQUIRED

    def depends(self, package):
        return self.INSTALLED.get(package, set())


LIST = """\
play  g++        g++
test  xvfb       Xvfb
test  python3    python3
film  ffmpeg     ffmpeg
"""
SCRIPT = "#!/usr/bin/env bash\nscripts/bootstrap play test\n"


def faults(files, package_list=LIST):
    with tempfile.TemporaryDirectory() as root:
        for path, text in dict({"scripts/packages.list": package_list}, **files).items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        return commands.check(root, debian=MadeUpDebian())


class Caught(unittest.TestCase):
    # (what, files, what the fault must say)
    CASES = [
        ("a plain call", {"scripts/t": SCRIPT + "tesseract in.png -\n"},
         "scripts/t:3: runs tesseract (from tesseract-ocr), which is on no list of play test"),
        ("in $(...)", {"scripts/t": SCRIPT + "said=$(tesseract in.png - | tr -d x)\n"}, "scripts/t:3: runs tesseract"),
        ("in quoted $(...)", {"scripts/t": SCRIPT + 'echo "said: $(tesseract "$in" -)"\n'}, "runs tesseract"),
        ("after a pipe", {"scripts/t": SCRIPT + "cat x | tesseract - -\n"}, "runs tesseract"),
        ("after &&", {"scripts/t": SCRIPT + "true && tesseract a b\n"}, "runs tesseract"),
        ("in an if", {"scripts/t": SCRIPT + "if tesseract a b; then :; fi\n"}, "runs tesseract"),
        ("in a function", {"scripts/t": SCRIPT + "read_it() { tesseract \"$1\" -; }\n"}, "runs tesseract"),
        ("after a case pattern", {"scripts/t": SCRIPT + 'case "$1" in\n  x) tesseract a b ;;\nesac\n'},
         "scripts/t:4: runs tesseract"),
        ("after timeout", {"scripts/t": SCRIPT + "timeout 5 tesseract a b\n"}, "runs tesseract"),
        ("after env", {"scripts/t": SCRIPT + "env -u DISPLAY LANG=C tesseract a b\n"}, "runs tesseract"),
        ("after sudo in an array",
         {"scripts/t": SCRIPT + "sudo=(sudo -n)\n\"${sudo[@]}\" tesseract a b\n"}, "runs tesseract"),
        ("through wait_until", {"scripts/t": SCRIPT + 'wait_until 5 "-no text" tesseract a b\n'}, "runs tesseract"),
        ("in a trap", {"scripts/t": SCRIPT + "trap 'tesseract a b' EXIT\n"}, "runs tesseract"),
        ("on a continued line", {"scripts/t": SCRIPT + "x=1 \\\n  tesseract a b\n"}, "scripts/t:3: runs tesseract"),
        ("by its full path", {"scripts/t": SCRIPT + "/usr/bin/tesseract a b\n"}, "runs /usr/bin/tesseract"),
        ("in a sourced helper", {"tests/e2e/lib.sh": "read_it() { tesseract a b; }\n"},
         "tests/e2e/lib.sh:1: runs tesseract"),
        ("listed for another tier", {"bench/b.sh": "ffmpeg -i x y\n"},
         "bench/b.sh:1: runs ffmpeg (from ffmpeg), which is on no list of bench play in scripts/packages.list "
         "(only for film)"),
        ("nowhere on this machine", {"scripts/t": SCRIPT + "gnuplot x\n"},
         "scripts/t:3: runs gnuplot (not on this machine)"),
        ("by a browser test", {"tests/web/a.test.mjs": 'execFileSync("tesseract", [x]);\n'},
         "tests/web/a.test.mjs:1: runs tesseract"),
        ("by a CMake test", {"tests/CMakeLists.txt": "add_test(NAME t COMMAND tesseract x)\n"},
         "tests/CMakeLists.txt:1: runs tesseract"),
        ("as an interpreter", {"fuzz/make.py": "#!/usr/bin/env python3\n"},
         "fuzz/make.py:1: runs python3 (from python3-minimal), which is on no list of fuzz play"),
        ("by a C++ test", {"tests/t.cpp": 'FILE* f = popen("tesseract x -", "r");\n'}, "tests/t.cpp:1: runs tesseract"),
        ("from a file of no known tier", {"tools/x.sh": "sed 1d x\n"}, "tools/x.sh: which tier's packages"),
    ]

    def test_each_hiding_place(self):
        for what, files, expected in self.CASES:
            with self.subTest(what):
                found = faults(files)
                self.assertTrue(any(expected in f for f in found), f"{expected!r} not in {found}")


class LetBe(unittest.TestCase):
    CASES = [
        ("the required set", SCRIPT + "sed 1d x | awk '{print}' | grep -q y\n"),
        ("listed for its tier", SCRIPT + "Xvfb :1 & python3 -c 1\n"),
        ("listed for a tier it bootstraps", "#!/usr/bin/env bash\nscripts/bootstrap play film\nffmpeg -i a b\n"),
        ("a function of the same name", SCRIPT + "tesseract() { :; }\ntesseract a\n"),
        ("a here-document", SCRIPT + "cat <<'END'\ntesseract a b\nEND\n"),
        ("a comment", SCRIPT + "# tesseract reads the words\ntrue  # tesseract\n"),
        ("a question about it", SCRIPT + "command -v tesseract >/dev/null || echo 'tesseract is missing'\n"),
        ("a case pattern", SCRIPT + 'case "$1" in\n  tesseract|gnuplot) echo no ;;\nesac\n'),
        ("a word in a string", SCRIPT + 'echo "run tesseract" >&2\n'),
        ("an array of names", SCRIPT + "tools=(\n  tesseract\n  gnuplot\n)\n"),
        ("arithmetic", SCRIPT + "(( n > 1 )) && x=$(( n * 2 ))\n"),
        ("the project's own programs", SCRIPT + "build/tools/solve a\n\"$dir/fuzz/x\" b\n"),
        ("a file descriptor", SCRIPT + "(cd x && true) 2>/dev/null &\n"),
    ]

    def test_each(self):
        for what, text in self.CASES:
            with self.subTest(what):
                self.assertEqual(faults({"scripts/t": text}), [])


class TheListItself(unittest.TestCase):
    def test_a_command_the_package_does_not_give(self):
        found = faults({}, LIST + "test  tesseract-ocr  tesseract convert\n")
        self.assertIn("scripts/packages.list:5: convert here comes from imagemagick-6.q16, not tesseract-ocr", found)

    def test_a_metapackage_gives_what_it_depends_on(self):
        self.assertEqual(faults({}, LIST + "test  imagemagick  convert\n"), [])

    def test_an_installed_package_without_its_command(self):
        found = faults({}, LIST + "test  xvfb  Xvfb xvfb-run\n")
        self.assertIn("scripts/packages.list:5: xvfb is installed here, but there is no xvfb-run", found)


if __name__ == "__main__":
    unittest.main()
