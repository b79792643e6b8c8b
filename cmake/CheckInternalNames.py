#!/usr/bin/env python3
"""No two source files of one library define a function or constant of
internal linkage under the same name (run by CTest as build.internal_names;
see the build cost notes of docs/ARCHITECTURE.md).

A library's sources compile in unity batches, several files to one unit
(cmake/DiceTargets.cmake): there a helper in one file's anonymous namespace
is seen by every later file of the batch. Two helpers of one name and one
signature stop the batch from compiling, but only once their files share a
batch, which a file added elsewhere in the library can bring about; two of
different parameters compile together and a call may quietly pick the other
file's better match. So a name of internal linkage is unique in its whole
library, not just its file: each takes a word of its file's topic.

Counted as internal: the functions and variables a file declares at
namespace scope inside an anonymous namespace or `static`, and the
constants (`const`, `constexpr`) at namespace scope that are not `extern`
or `inline`. Types, aliases and macros are left out: two of one name in a
batch fail to compile rather than reach the wrong one. Qualified names
(`Class::Member`) belong to a class.

One library is one folder with a CMakeLists.txt that calls dice_library (or
dice_library_unity_batches), less its sub-folders with CMakeLists.txt of
their own and the files its list(REMOVE_ITEM ...) takes out; one test
executable is the folder a dice_tests call names, less the folders of other
test executables below it.

    python3 cmake/CheckInternalNames.py <repository>
"""
import os
import re
import sys

SKIPPED_FOLDERS = {".git", "build"}
# The checks' own stand-in trees (a library with a clash, for the test that
# this check fails).
SKIPPED_PATHS = {os.path.join("tests", "docs")}


def library_roots(repository):
    """Each library folder (relative) -> the files its CMakeLists removes."""
    roots = {}
    boundaries = set()
    test_roots = set()
    for folder, subfolders, files in os.walk(repository):
        relative = os.path.relpath(folder, repository)
        subfolders[:] = sorted(s for s in subfolders if s not in SKIPPED_FOLDERS and not s.startswith("build")
                               and os.path.normpath(os.path.join(relative, s)) not in SKIPPED_PATHS)
        if "CMakeLists.txt" not in files or relative == ".":
            continue
        boundaries.add(relative)
        text = open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8").read()
        removed = set(re.findall(r"REMOVE_ITEM\s+\w+\s+\$\{CMAKE_CURRENT_SOURCE_DIR\}/(\S+?)\)", text))
        for call in re.findall(r"^\s*dice_library(?:_unity_batches)?\(([^)]*)\)", text, re.M):
            # DIR names a folder elsewhere (bench/ builds tests/support's library).
            elsewhere = re.search(r"\bDIR\s+\$\{PROJECT_SOURCE_DIR\}/(\S+)", call)
            if elsewhere:
                roots.setdefault(os.path.normpath(elsewhere.group(1)), set())
            else:
                roots[relative] = removed
        # A test executable compiles its folder in unity batches too, less
        # the folders of other test executables below it.
        for folder_of_tests in re.findall(r"^\s*dice_tests\(\w+\s+DIR\s+\$\{CMAKE_CURRENT_SOURCE_DIR\}/(\S+)", text, re.M):
            tests_root = os.path.normpath(os.path.join(relative, folder_of_tests))
            roots[tests_root] = set()
            test_roots.add(tests_root)
    return roots, boundaries | test_roots


def library_sources(repository, root, removed, boundaries):
    sources = []
    for folder, subfolders, files in os.walk(os.path.join(repository, root)):
        relative = os.path.relpath(folder, repository)
        if relative != root and relative in boundaries:
            subfolders[:] = []
            continue
        subfolders.sort()
        for name in sorted(files):
            if name.endswith(".cpp"):
                path = os.path.relpath(os.path.join(folder, name), os.path.join(repository, root))
                if path not in removed:
                    sources.append(os.path.join(relative, name))
    return sources


NOT_CODE = re.compile(
    r"//[^\n]*"                                      # a line comment
    r"|/\*.*?\*/"                                     # a block comment
    r'|\b(?:u8|u|U|L)?R"([^()\\ \n]{0,16})\(.*?\)\1"'  # a raw string
    r'|"(?:\\.|[^"\\\n])*"'                          # a string
    r"|(?<![\w])'(?:\\.|[^'\\\n])*'"                # a character (not a digit separator)
    r"|^[ \t]*#(?:\\\n|[^\n])*",                    # a preprocessor line
    re.M | re.S)


def code_only(text):
    """The text with comments, string and character literals and
    preprocessor lines blanked (line breaks kept, so lines still count)."""
    return NOT_CODE.sub(lambda m: " " + "\n" * m.group(0).count("\n"), text)


def strip_template_heads(head):
    """`template <typename T, int N = f<3>()> T Foo(...)` -> `T Foo(...)`."""
    while True:
        m = re.match(r"\s*template\s*<", head)
        if not m:
            return head
        depth = 1
        i = m.end()
        while i < len(head) and depth:
            if head[i] == "<":
                depth += 1
            elif head[i] == ">":
                depth -= 1
            i += 1
        head = head[i:]


def top_level(text, stop):
    """The prefix of `text` before the first of `stop` outside brackets."""
    depth = 0
    for i, c in enumerate(text):
        if depth == 0 and c in stop:
            return text[:i], c
        if c in "([<":
            depth += 1
        elif c in ")]>":
            depth = max(depth - 1, 0)
    return text, None


DECLARATION_WORDS = {"using", "typedef", "struct", "class", "enum", "union", "namespace",
                     "friend", "static_assert", "template", "extern", "asm", "concept", "return"}
KEYWORDS = {"const", "constexpr", "constinit", "static", "inline", "volatile", "unsigned", "signed",
            "long", "short", "int", "char", "bool", "float", "double", "void", "auto", "noexcept",
            "operator", "thread_local", "mutable", "consteval", "typename", "decltype", "sizeof"}


def declared_name(head, internal_scope):
    """(name, kind) that the namespace-scope declaration `head` (its text up
    to its body, initializer or end) gives internal linkage, or None."""
    head = strip_template_heads(" ".join(head.split()))
    if not head:
        return None
    words = re.findall(r"[A-Za-z_]\w*", head)
    if not words or words[0] in DECLARATION_WORDS:
        return None
    if re.search(r"\boperator\b", head):
        return None
    is_static = words[0] == "static" or (len(words) > 1 and words[0] in {"inline", "constexpr"} and words[1] == "static")
    before_init, _ = top_level(head, "=")
    declarator, paren = top_level(before_init, "(")
    if paren:
        # A function (or an object initialized in parentheses).
        m = re.search(r"([A-Za-z_][\w:]*)\s*$", declarator)
        if not m or "::" in m.group(1):
            return None
        name = m.group(1)
        kind = "function"
        if not (internal_scope or is_static):
            return None
    else:
        m = re.search(r"([A-Za-z_]\w*)\s*(\[[^\]]*\]\s*)*$", before_init.strip())
        if not m or "::" in before_init.strip()[max(m.start() - 2, 0):m.start()]:
            return None
        name = m.group(1)
        kind = "constant"
        # A const object, not a pointer to const ("const char* name").
        constant = re.search(r"\bconstexpr\b", declarator) or \
            re.search(r"\bconst\b", declarator) and not re.search(r"\*\s*\w+\s*$", declarator)
        if not (internal_scope or is_static or (constant and "inline" not in words)):
            return None
        if not constant:
            kind = "variable"
    if name in KEYWORDS or name.isupper() or len(words) < 2 and kind == "constant":
        # A macro's use (ALL_CAPS) or a lone word is no declaration.
        return None
    return name, kind


def internal_names(path):
    """[(name, kind, line)] of the file's names of internal linkage."""
    text = code_only(open(path, encoding="utf-8", errors="replace").read())
    found = []
    # Scopes: ("namespace", anonymous?) or ("other", None); namespace scope
    # is where every open scope is a namespace (or extern "C").
    stack = []
    statement_start = 0
    i = 0
    n = len(text)

    def at_namespace_scope():
        return all(kind == "namespace" for kind, _ in stack)

    def in_anonymous():
        return any(anonymous for kind, anonymous in stack if kind == "namespace")

    def take(end):
        head = text[statement_start:end]
        result = declared_name(head, in_anonymous())
        if result:
            found.append((result[0], result[1], text.count("\n", 0, statement_start + len(head) - len(head.lstrip())) + 1))

    while i < n:
        c = text[i]
        if c == "{":
            if at_namespace_scope():
                head = text[statement_start:i]
                m = re.search(r"(?:\binline\s+)?\bnamespace\s*([\w:]*)\s*$", head)
                if m:
                    stack.append(("namespace", m.group(1) == ""))
                    statement_start = i + 1
                    i += 1
                    continue
                # extern "C" (its string is blanked).
                if re.search(r"\bextern\s*$", head):
                    stack.append(("namespace", False))
                    statement_start = i + 1
                    i += 1
                    continue
                # A body or a braced initializer: the declaration's head ends here.
                take(i)
                # Skip to the matching brace.
                depth = 1
                j = i + 1
                while j < n and depth:
                    if text[j] == "{":
                        depth += 1
                    elif text[j] == "}":
                        depth -= 1
                    j += 1
                i = j
                # A function body ends the statement; an initializer or a
                # class body runs on to its ';'.
                rest = text[i:]
                following = rest.lstrip()[:1]
                if following == ";" or following == "," or following == ")":
                    k = i + len(rest) - len(rest.lstrip())
                    # Continue to the ';' (a lambda or braced initializer).
                    while k < n and text[k] != ";":
                        k += 1
                    i = k + 1
                statement_start = i
                continue
            stack.append(("other", None))
        elif c == "}":
            if stack:
                stack.pop()
            statement_start = i + 1
        elif c == ";" and at_namespace_scope():
            take(i)
            statement_start = i + 1
        i += 1
    # One file may declare a helper and define it later, or overload it.
    unique = {}
    for name, kind, line in found:
        unique.setdefault(name, (name, kind, line))
    return list(unique.values())


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: CheckInternalNames.py <repository>")
    repository = sys.argv[1]
    roots, boundaries = library_roots(repository)
    clashes = 0
    for root in sorted(roots):
        owners = {}
        for source in library_sources(repository, root, roots[root], boundaries):
            for name, kind, line in internal_names(os.path.join(repository, source)):
                owners.setdefault(name, []).append((source, line, kind))
        for name in sorted(owners):
            places = owners[name]
            if len(places) > 1:
                clashes += 1
                where = ", ".join(f"{source}:{line}" for source, line, _ in places)
                print(f"{root}: the {places[0][2]} '{name}' has internal linkage in {len(places)} files "
                      f"of one library ({where}): name each after its file's topic")
    if clashes:
        print(f"{clashes} name(s) of internal linkage shared by files of one library")
        return 1
    print(f"internal names unique in each of {len(roots)} libraries and test executables")
    return 0


if __name__ == "__main__":
    sys.exit(main())
